#include "CardTableTestSupport.h"

#include "cardtable/UnitCardHandLayout.h"

#include "platform/ui/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::string>;
using TPositions = std::vector<int>;

// A window with a table area like the game's: 1000 x 165 at (0, 300), the row filling it, and
// a drag card floating in window coordinates.
class RowHitTest : public ::testing::Test {
protected:
    RowHitTest()
    {
        Form.SetClientSize(1013, 597);
        Area = new TLayout(&Form);
        Area->SetBounds(0, 300, 1000, 165);
        Form.AddObject(Area);
        Row = new TCardHandLayout(Area);
        Row->SetImageListCards(&CardImages());
        Area->AddObject(Row);
        Drag = new TCard(&Form);
        Form.AddObject(Drag);
    }

    void Deal(const std::vector<int>& cards)
    {
        Row->StartDataUpdate();
        for (const int card : cards)
            Row->AddCard(card);
        Row->EndDataUpdate();
        Row->LayoutCards();
        Log.Take();
    }

    TPositions At(float x, float y) { return Row->CardAtPoint({x, y}); }

    TPositions Touches(float x, float y, float w = 100, float h = 150)
    {
        Drag->SetBounds(x, y, w, h);
        return Row->CardTouches(*Drag);
    }

    TLogCapture Log;
    TForm Form{nullptr};
    TLayout* Area = nullptr;
    TCardHandLayout* Row = nullptr;
    TCard* Drag = nullptr;
};

TEST_F(RowHitTest, PressOnTheOnlyCardLogsThreeLines)
{
    Deal({0});
    ASSERT_EQ(Row->CardAtIndex(0)->BoundsRect(), TRectF(5, 5, 105, 140));
    EXPECT_EQ(At(57, 80.5f), TPositions{0});
    EXPECT_EQ(Log.Take(), (TLines{
                              "Looking for card at [57.00,80.50]",
                              "Checking card at [5.00,5.00,105.00,140.00] two of clubs [0]",
                              "Found two of clubs [0] card at [57.00,80.50]",
                          }));
}

TEST_F(RowHitTest, EmptyRowLogsOnlyTheQuestion)
{
    EXPECT_TRUE(At(10, 10).empty());
    EXPECT_TRUE(Touches(10, 300).empty());
    EXPECT_EQ(Log.Take(), (TLines{
                              "Looking for card at [10.00,10.00]",
                              "Looking for card intersection with [10.00,300.00,w100.00,h150.00]",
                          }));
}

TEST_F(RowHitTest, PointBoundaries)
{
    Deal({0});
    const struct {
        float x, y;
        bool hit;
    } cases[] = {
        {5, 5, true},         {104.99f, 139.99f, true}, {105, 50, false},
        {50, 140, false},     {4.99f, 50, false},       {50, 4.99f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(At(c.x, c.y), c.hit ? TPositions{0} : TPositions{}) << c.x << "," << c.y;
}

TEST_F(RowHitTest, GapsAndSharedEdges)
{
    Deal({0, 1, 2, 3, 4, 5, 6, 7});  // spacing 120, cards 100 wide
    EXPECT_EQ(At(110, 50), TPositions{});
    EXPECT_EQ(At(125, 50), TPositions{1});
    const TLines lines = Log.Take();
    ASSERT_EQ(lines.size(), 1u + 8u + 1u + 8u + 1u);
    EXPECT_EQ(lines[11], "Checking card at [125.00,5.00,225.00,140.00] three of clubs [1]");
    EXPECT_EQ(lines[12], "Found three of clubs [1] card at [125.00,50.00]");

    Area->SetWidth(500);  // spacing 100 = width: neighbours share an edge
    Deal({0, 1, 2, 3, 4});
    EXPECT_EQ(At(105, 50), TPositions{1});
    EXPECT_EQ(At(104.99f, 50), TPositions{0});
}

TEST_F(RowHitTest, OtherChildrenAreNotCheckedButCountInPositions)
{
    Deal({0, 1});
    Row->InsertObject(0, new TLayout(Row));
    EXPECT_EQ(At(10, 10), TPositions{1});
    EXPECT_EQ(Log.Take(), (TLines{
                              "Looking for card at [10.00,10.00]",
                              "Checking card at [5.00,5.00,105.00,140.00] two of clubs [0]",
                              "Found two of clubs [0] card at [10.00,10.00]",
                              "Checking card at [125.00,5.00,225.00,140.00] three of clubs [1]",
                          }));
}

TEST_F(RowHitTest, DragBoundaries)
{
    Deal({0, 1, 2, 3, 4, 5, 6, 7});
    // The first view covers x 5..105 and y 305..440 of the window.
    const struct {
        float x, y, w;
        TPositions touched;
    } cases[] = {
        {-95, 320, 100, {}},    {-94, 320, 100, {0}},  // right edge meets its left edge, then one unit in
        {105, 320, 20, {}},     {104, 320, 20, {0}},   // left edge meets its right edge
        {20, 155, 100, {}},     {20, 156, 100, {0}},   // bottom edge meets its top
        {20, 440, 100, {}},     {20, 439, 100, {0}},   // top edge meets its bottom
        {-95, 155, 100, {}},    {-94, 156, 100, {0}},  // corners only, then a sliver
        {60, 320, 100, {0, 1}}, {900, 320, 100, {7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Touches(c.x, c.y, c.w), c.touched) << c.x << "," << c.y;
}

TEST_F(RowHitTest, DragOverTwoNeighboursReportsBothLeftFirst)
{
    Deal({36, 13});
    EXPECT_EQ(Touches(60, 320), (TPositions{0, 1}));
    Drag->SetCardIndex(12);
    EXPECT_EQ(Row->CardTouches(*Drag), (TPositions{0, 1}));
    EXPECT_EQ(Log.Take().size(), 5u + 5u);
    Row->CardTouches(*Drag);
    EXPECT_EQ(Log.Take(), (TLines{
                              "Looking for card intersection with [60.00,320.00,w100.00,h150.00]",
                              "Checking card at [5.00,5.00,105.00,140.00] queen of hearts [36]",
                              "Found queen of hearts [36] card touches ace of clubs [12]",
                              "Checking card at [125.00,5.00,225.00,140.00] two of diamonds [13]",
                              "Found two of diamonds [13] card touches ace of clubs [12]",
                          }));
}

TEST_F(RowHitTest, KillingCardOutsideItsViewDoesNotCount)
{
    Row->StartDataUpdate();
    Row->AddDeadCard(0, 1);
    Row->AddCard(2);
    Row->EndDataUpdate();
    Row->LayoutCards();
    // The killer reaches x 25..125 of the row, into the gap before the next view at 125.
    EXPECT_EQ(Touches(106, 380, 18, 50), TPositions{});
    EXPECT_EQ(At(110, 100), TPositions{});
}

TEST_F(RowHitTest, TableTurnedUpsideDown)
{
    Deal({0, 1});
    Area->SetRotationAngle(180);
    // The first view now shows at x 895..995, y 325..460 of the window. A card as large as the
    // drag card covers it on screen, but its corners come out swapped, and the rectangle is
    // used as it comes out: only a view reaching past it on every side counts.
    EXPECT_EQ(Touches(895, 318), TPositions{});
    EXPECT_EQ(Touches(920, 350, 20, 20), TPositions{0});
    EXPECT_EQ(Touches(880, 350, 10, 20), TPositions{});  // in the gap between the views
    const TLines lines = Log.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Looking for card intersection with [895.00,318.00,w100.00,h150.00]");
}

} // namespace
