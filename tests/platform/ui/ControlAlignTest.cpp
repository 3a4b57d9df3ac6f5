/*
 * Checks how a parent places its children by alignment and anchors, and replays a game window's
 * band layout. Edge-aligned children take strips from the free space inside the padding in child
 * order, with MostBottom against the bottom edge below other bottom bands; Client and Center use
 * what is left, Contents covers the whole parent, and unaligned children keep or move with their
 * anchors when the parent resizes. GameWindowBands builds the bands, sizes them from a resize
 * handler as fractions of the form height, and reads back both the handler's sizes and the next
 * layout pass.
 */
#include "TreeHelpers.h"

#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Rectangle.h"

#include <gtest/gtest.h>

namespace {

TRectF Bounds(const TControl* c)
{
    return c->BoundsRect();
}

} // namespace

TEST(Alignment, EdgesStackInChildOrderAndClientTakesTheRest)
{
    TLayout parent(nullptr);
    parent.SetSize(400, 300);
    parent.Padding().SetRect({5, 6, 7, 8});
    auto* bottom = AddChild<TLayout>(&parent, "bottom", TAlignLayout::Bottom);
    auto* top1 = AddChild<TLayout>(&parent, "top1", TAlignLayout::Top);
    auto* top2 = AddChild<TLayout>(&parent, "top2", TAlignLayout::Top);
    auto* mostBottom = AddChild<TLayout>(&parent, "mostBottom", TAlignLayout::MostBottom);
    auto* left = AddChild<TLayout>(&parent, "left", TAlignLayout::Left);
    auto* right = AddChild<TLayout>(&parent, "right", TAlignLayout::Right);
    auto* client = AddChild<TLayout>(&parent, "client", TAlignLayout::Client);
    auto* contents = AddChild<TLayout>(&parent, "contents", TAlignLayout::Contents);
    auto* center = AddChild<TLayout>(&parent, "center", TAlignLayout::Center);
    // AddChildAt gives position and size: x 1, y 2, width 3, height 4.
    auto* none = AddChildAt<TLayout>(&parent, 1, 2, 3, 4, "none");
    bottom->SetHeight(20);
    top1->SetHeight(10);
    top2->SetHeight(15);
    top2->Margins().SetRect({1, 2, 3, 4});
    mostBottom->SetHeight(30);
    left->SetWidth(40);
    right->SetWidth(25);
    center->SetSize(10, 12);

    // Free space inside the padding: x 5..393, y 6..292.
    EXPECT_EQ(Bounds(mostBottom), TRectF(5, 262, 393, 292));
    // mostBottom takes the last 30 units, 262..292, though it was added after bottom; bottom then
    // sits directly above it at 242..262.
    EXPECT_EQ(Bounds(bottom), TRectF(5, 242, 393, 262));
    EXPECT_EQ(Bounds(top1), TRectF(5, 6, 393, 16));
    // top2's margins, left 1, top 2, right 3, bottom 4, give x 6..390 and y 18..33, and keep the
    // next band 4 below, so the free space starts at y 37.
    EXPECT_EQ(Bounds(top2), TRectF(6, 18, 390, 33));
    EXPECT_EQ(Bounds(left), TRectF(5, 37, 45, 242));
    EXPECT_EQ(Bounds(right), TRectF(368, 37, 393, 242));
    // Client fills what the four edges leave, x 45..368 and y 37..242.
    EXPECT_EQ(Bounds(client), TRectF(45, 37, 368, 242));
    // Contents ignores the padding and the other bands.
    EXPECT_EQ(Bounds(contents), TRectF(0, 0, 400, 300));
    // Center centres its 10 × 12 in the client area: x (45 + 368) / 2 − 5 = 201.5, y (37 + 242) /
    // 2 − 6 = 133.5.
    EXPECT_EQ(Bounds(center), TRectF(201.5f, 133.5f, 211.5f, 145.5f));
    EXPECT_EQ(Bounds(none), TRectF(1, 2, 4, 6));

    // Hiding an edge-aligned child gives its room to the others.
    top1->SetVisible(false);
    // top2 now starts at 6 + 2 = 8, and the client at 23 + 4 = 27.
    EXPECT_EQ(Bounds(top2), TRectF(6, 8, 390, 23));
    EXPECT_EQ(Bounds(client).Top, 27);
}

TEST(Alignment, NoSpaceLeftGivesZeroNotNegativeSizes)
{
    TLayout parent(nullptr);
    parent.SetSize(100, 20);
    auto* top = AddChild<TLayout>(&parent, "top", TAlignLayout::Top);
    top->SetHeight(50);
    auto* client = AddChild<TLayout>(&parent, "client", TAlignLayout::Client);
    // The 50 high top band overruns the 20 high parent; the client's height is clamped at 0.
    EXPECT_EQ(client->Height(), 0);
    EXPECT_EQ(client->Width(), 100);
}

TEST(Alignment, ChildrenWithoutAlignmentFollowTheirAnchors)
{
    TLayout parent(nullptr);
    parent.SetSize(200, 100);
    auto* standard = AddChildAt<TLayout>(&parent, 20, 20, 100, 50, "card");
    auto* right = AddChildAt<TLayout>(&parent, 150, 10, 40, 20, "right");
    right->SetAnchors({akRight, akTop});
    auto* stretched = AddChildAt<TLayout>(&parent, 10, 10, 180, 80, "stretched");
    stretched->SetAnchors({akLeft, akTop, akRight, akBottom});
    auto* floating = AddChildAt<TLayout>(&parent, 50, 40, 100, 20, "floating");
    floating->SetAnchors({});

    // The parent grows by 100 × 40: the card with default anchors stays put, the right-anchored
    // one moves 100, the fully anchored one stretches by 100 × 40, and the unanchored one moves by
    // half the growth, 50 × 20, keeping its size.
    parent.SetSize(300, 140);
    EXPECT_EQ(Bounds(standard), TRectF(20, 20, 120, 70));
    EXPECT_EQ(Bounds(right), TRectF(250, 10, 290, 30));
    EXPECT_EQ(Bounds(stretched), TRectF(10, 10, 290, 130));
    EXPECT_EQ(Bounds(floating), TRectF(100, 60, 200, 80));
}

// The bands of the game window and its resize rules, built small: the sizes its resize handler
// gives at 1013 x 597 hold after the resize, and the deck column keeps its discard pile at half
// its width with the deck taking the rest.
class GameWindowBands : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(1013, 597);
        Background = AddChild<TRectangle>(&Form, "RectangleBackground", TAlignLayout::Contents);
        LayoutCards = AddChild<TLayout>(&Form, "LayoutCards", TAlignLayout::Bottom);
        LayoutCards->SetHeight(165);
        LayoutBottom = AddChild<TLayout>(&Form, "LayoutBottom", TAlignLayout::MostBottom);
        LayoutBottom->SetHeight(53);
        ColorButton = AddChild<TRectangle>(LayoutBottom, "ColorButton1", TAlignLayout::Left);
        ColorButton->SetWidth(80);
        Layout2 = AddChild<TLayout>(LayoutBottom, "Layout2", TAlignLayout::Client);
        ButtonEndTurn = AddChild<TLayout>(LayoutBottom, "ButtonEndTurn", TAlignLayout::Right);
        ButtonEndTurn->SetWidth(84);
        LayoutTop = AddChild<TLayout>(&Form, "LayoutTop", TAlignLayout::Top);
        LayoutTop->SetHeight(100);
        LayoutPlayers = AddChild<TLayout>(LayoutTop, "LayoutPlayers", TAlignLayout::Client);
        ImageDeal = AddChild<TImage>(LayoutTop, "ImageDeal", TAlignLayout::Right);
        ImageDeal->Margins().SetRect({0, 10, 10, 0});
        ImageDeal->SetSize(92, 90);
        LayoutCenter = AddChild<TLayout>(&Form, "LayoutCenter", TAlignLayout::Client);
        LayoutInPlay = AddChild<TLayout>(LayoutCenter, "LayoutInPlay", TAlignLayout::Client);
        LayoutRight = AddChild<TLayout>(LayoutCenter, "LayoutRight", TAlignLayout::Left);
        LayoutRight->SetWidth(281);
        LayoutBoneYard = AddChild<TLayout>(LayoutRight, "LayoutBoneYard", TAlignLayout::Right);
        LayoutBoneYard->Margins().SetLeft(10);
        LayoutBoneYard->SetWidth(145);
        LayoutCardDeck = AddChild<TLayout>(LayoutRight, "LayoutCardDeck", TAlignLayout::Client);
        LayoutRegister = AddChild<TLayout>(&Form, "LayoutRegister", TAlignLayout::Center);
        LayoutRegister->SetSize(289, 209);
        LayoutPlayerList = AddChild<TLayout>(&Form, "LayoutPlayerList", TAlignLayout::Contents);
        LayoutPlayerList->SetVisible(false);

        Form.OnResize = [this](TObject*) { FormResize(); };
        // Keeps the discard pile at half the deck column's width whenever that column is resized.
        LayoutRight->OnResize = [this](TObject*) { LayoutBoneYard->SetWidth(LayoutRight->Width() / 2); };
    }

    void FormResize()
    {
        // The form size is truncated to whole units before the fractions are taken, but the band
        // sizes themselves keep their fractions.
        const int h = static_cast<int>(Form.Height());
        const int w = static_cast<int>(Form.Width());
        LayoutPlayers->SetHeight(static_cast<float>((2 * h) / 10.0));
        LayoutCenter->SetHeight(static_cast<float>((4 * h) / 10.0));
        LayoutCards->SetHeight(static_cast<float>((3 * h) / 10.0));
        LayoutBottom->SetHeight(static_cast<float>(h / 10.0));
        // LayoutRight is left-aligned inside LayoutCenter, so its height follows LayoutCenter's;
        // setting the width to it makes the column square.
        LayoutRight->SetWidth(LayoutRight->Height());
        LayoutPlayerList->SetHeight(static_cast<float>(0.8 * h));
        LayoutPlayerList->SetWidth(static_cast<float>(0.8 * w));
    }

    void ResizeTo(float width, float height)
    {
        // Going through 1 × 1 makes the second call a real change, so the resize handler runs even
        // when the target equals the size SetUp set.
        Form.SetClientSize(1, 1);
        Form.SetClientSize(width, height);
    }

    TForm Form{nullptr};
    TRectangle* Background;
    TLayout *LayoutCards, *LayoutBottom, *Layout2, *ButtonEndTurn, *LayoutTop, *LayoutPlayers, *LayoutCenter;
    TLayout *LayoutInPlay, *LayoutRight, *LayoutBoneYard, *LayoutCardDeck, *LayoutRegister, *LayoutPlayerList;
    TRectangle* ColorButton;
    TImage* ImageDeal;
};

TEST_F(GameWindowBands, SizesAfterResizingTo1013x597)
{
    ResizeTo(1013, 597);
    // h = 597: 2h/10 = 119.4, 4h/10 = 238.8, 3h/10 = 179.1, h/10 = 59.7; the overlay is 0.8 × 1013
    // = 810.4 by 0.8 × 597 = 477.6.
    EXPECT_EQ(LayoutPlayers->Height(), 119.4f);
    EXPECT_EQ(LayoutCenter->Height(), 238.8f);
    EXPECT_EQ(LayoutCards->Height(), 179.1f);
    EXPECT_EQ(LayoutBottom->Height(), 59.7f);
    EXPECT_EQ(LayoutPlayerList->Width(), 810.4f);
    EXPECT_EQ(LayoutPlayerList->Height(), 477.6f);

    // The deck column is square; the discard pile is exactly half of it, flush right, and the
    // deck takes the rest less the pile's left margin.
    EXPECT_EQ(LayoutRight->Width(), LayoutRight->Height());
    EXPECT_EQ(LayoutBoneYard->Width(), LayoutRight->Width() / 2);
    EXPECT_FLOAT_EQ(LayoutBoneYard->Position().X() + LayoutBoneYard->Width(), LayoutRight->Width());
    EXPECT_FLOAT_EQ(LayoutCardDeck->Width(), LayoutRight->Width() - LayoutBoneYard->Width() - 10);
    EXPECT_FLOAT_EQ(LayoutInPlay->Position().X(), LayoutRight->Width());
    EXPECT_FLOAT_EQ(LayoutInPlay->Width(), 1013 - LayoutRight->Width());

    // ImageDeal is right-aligned with right and top margins of 10: x 911..1003, y 10..100.
    EXPECT_EQ(Bounds(ImageDeal), TRectF(1013 - 10 - 92, 10, 1013 - 10, 100));
    EXPECT_FLOAT_EQ(ButtonEndTurn->Position().X(), 1013 - 84);
    // Layout2 fills the bottom bar between the 80 wide colour button and the 84 wide end-turn
    // button: 849.
    EXPECT_FLOAT_EQ(Layout2->Width(), 1013 - 80 - 84);
}

TEST_F(GameWindowBands, SizesAreNeverRoundedToWholeUnits)
{
    ResizeTo(1013, 1);
    // h = 1 gives 1 / 10 = 0.1, not 0.
    EXPECT_EQ(LayoutBottom->Height(), 0.1f);
    ResizeTo(1013, 597);
    EXPECT_EQ(LayoutBottom->Height(), 59.7f);
}

TEST_F(GameWindowBands, TheFormsNextLayoutPassPlacesTheBandsAgain)
{
    ResizeTo(1013, 597);
    // The next layout pass re-stacks the bands, and the client band's 238.8 from the resize gives
    // way to what remains.
    Form.ApplyPendingLayout();
    // Edge bands sit against their edges with the sizes the resize gave them, the bottom bar
    // below the hand band; the client band takes what is left between them.
    EXPECT_FLOAT_EQ(LayoutBottom->Position().Y(), 597 - 59.7f);
    // The bottom bar ends at 597 and starts at 537.3; the hand band sits directly above it from
    // 358.2.
    EXPECT_FLOAT_EQ(LayoutCards->Position().Y(), 597 - 59.7f - 179.1f);
    EXPECT_EQ(LayoutCards->Height(), 179.1f);
    EXPECT_EQ(LayoutCenter->Position().Y(), 100);
    // 597 − 100 − 179.1 − 59.7 = 258.2; LayoutTop keeps the 100 from SetUp because the handler
    // never sizes it.
    EXPECT_FLOAT_EQ(LayoutCenter->Height(), 597 - 100 - 179.1f - 59.7f);
    EXPECT_EQ(LayoutBoneYard->Width(), LayoutRight->Width() / 2);

    // A hidden overlay is placed when it is shown.
    EXPECT_EQ(LayoutPlayerList->Size(), (TSizeF{810.4f, 477.6f}));
    // Once shown, the Contents overlay covers the whole 1013 × 597 form.
    LayoutPlayerList->SetVisible(true);
    EXPECT_EQ(LayoutPlayerList->Size(), (TSizeF{1013, 597}));
}
