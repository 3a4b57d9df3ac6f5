/*
 * Tests which repaint requests a shown form sends its observer when controls change. A moved,
 * turned or scaled leaf control asks for the upright boxes around where it was last painted and
 * where it is now. Container moves, native widgets, size changes and update brackets ask for the
 * whole form instead. It also checks that painting a given area skips only the drawing that misses
 * it. The fixture's Paint sets the painted positions and clears the counts before each step.
 */
#include "TreeHelpers.h"

#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Rectangle.h"

#include "ui/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a host is asked to repaint.
struct TRepaints : IFormObserver {
    // Whole-form requests.
    int Whole = 0;
    // Areas asked for, in form coordinates, in the order they came.
    std::vector<TRectF> Areas;
    void FormInvalidated(TForm&) override { ++Whole; }
    void FormInvalidatedRect(TForm&, const TRectF& ARect) override { Areas.push_back(ARect); }
    void Clear()
    {
        Whole = 0;
        Areas.clear();
    }
};

class FormRepaintArea : public ::testing::Test {
protected:
    FormRepaintArea()
    {
        Form.SetClientSize(400, 300);
        Form.Show();
        Form.SetObserver(&Repaints);
    }
    // Repaints is declared after Form and so is destroyed first; detaching here keeps the form
    // from holding a pointer to it.
    ~FormRepaintArea() override { Form.SetObserver(nullptr); }

    void Paint()
    {
        // Painting records where each control was drawn, which later requests start from; the
        // requests made so far are then dropped.
        TRecordingCanvas canvas;
        Form.PaintTo(canvas);
        Repaints.Clear();
    }

    TForm Form{nullptr};
    TRepaints Repaints;
};

} // namespace

TEST_F(FormRepaintArea, AControlWithoutChildrenRepaintsWhereItWasAndWhereItIs)
{
    auto* panel = AddChildAt<TLayout>(&Form, 100, 50, 200, 200);
    auto* card = AddChildAt<TRectangle>(panel, 10, 20, 30, 40);
    Paint();

    // The card is at (110, 70) in the form and 30 × 40 in size: the old box (110, 70, 140, 110)
    // and the new one at (150, 110) are each asked for, and nothing more.
    card->Position().SetPoint({50, 60});
    EXPECT_EQ(Repaints.Areas, (std::vector<TRectF>{{110, 70, 140, 110}, {150, 110, 180, 150}}));
    EXPECT_EQ(Repaints.Whole, 0);

    // Moved again before the next paint: still from where it was painted.
    card->Position().SetPoint({60, 60});
    EXPECT_EQ(Repaints.Areas[2], TRectF(110, 70, 140, 110));
    EXPECT_EQ(Repaints.Areas[3], TRectF(160, 110, 190, 150));
    Paint();

    // Turned and scaled: the upright boxes around what it covered and covers.
    card->SetRotationAngle(90);
    EXPECT_EQ(Repaints.Areas, (std::vector<TRectF>{{160, 110, 190, 150}, {155, 115, 195, 145}}));
    // Scaling is likewise an area change and asks for no whole repaint.
    card->Scale().SetPoint({2, 2});
    EXPECT_EQ(Repaints.Whole, 0);
}

TEST_F(FormRepaintArea, WhatCannotBeToldByAreaRepaintsTheWholeForm)
{
    auto* panel = AddChildAt<TLayout>(&Form, 100, 50, 200, 200);
    auto* card = AddChildAt<TRectangle>(panel, 10, 20, 30, 40);
    auto* edit = AddChildAt<TEdit>(&Form, 10, 10, 80, 20);
    Paint();

    panel->Position().SetX(120);
    EXPECT_EQ(Repaints.Whole, 1) << "a container moves its whole subtree";
    edit->Position().SetX(20);
    EXPECT_EQ(Repaints.Whole, 2) << "a native widget must be placed again";
    // A size change on the card asks for the whole form, even though the card is a leaf.
    card->SetSize(35, 40);
    EXPECT_EQ(Repaints.Whole, 3);
    EXPECT_TRUE(Repaints.Areas.empty());

    // Inside the update bracket nothing is asked; its end repaints everything.
    Form.BeginUpdate();
    card->Position().SetX(0);
    EXPECT_EQ(Repaints.Whole, 3);
    EXPECT_TRUE(Repaints.Areas.empty());
    Form.EndUpdate();
    // EndUpdate asks for one whole repaint, not for areas.
    EXPECT_EQ(Repaints.Whole, 4);
}

TEST_F(FormRepaintArea, APictureReachingBeyondItsBoxRepaintsAllItCovered)
{
    auto* image = AddChildAt<TImage>(&Form, 100, 100, 20, 20);
    // With Original wrapping the 50 × 40 bitmap is drawn beyond the 20 × 20 box, so the areas
    // follow the bitmap: (100, 100, 150, 140) before the move and (200, 100, 250, 140) after.
    image->SetWrapMode(TImageWrapMode::Original);
    image->Bitmap().SetSize(50, 40);
    Paint();
    image->Position().SetPoint({200, 100});
    EXPECT_EQ(Repaints.Areas, (std::vector<TRectF>{{100, 100, 150, 140}, {200, 100, 250, 140}}));
}

TEST_F(FormRepaintArea, PaintingAnAreaSkipsOnlyTheDrawingThatMissesIt)
{
    // far lies wholly outside the painted area and is the only box skipped.
    auto* far = AddChildAt<TRectangle>(&Form, 300, 200, 50, 50, "far");
    auto* container = AddChildAt<TLayout>(&Form, 250, 0, 100, 100);
    // A child reaching out of its container into the area.
    auto* reaching = AddChildAt<TRectangle>(container, -240, 20, 30, 30, "reaching");
    // The area ends at 59.5 and this box starts at 60.
    auto* edgeOnly = AddChildAt<TRectangle>(&Form, 60, 0, 10, 10, "edge");
    reaching->Fill().SetColor(0xFF00FF00);
    far->Fill().SetColor(0xFF0000FF);
    edgeOnly->Fill().SetColor(0xFFFF0000);

    TRecordingCanvas canvas;
    // Only the region 0..59.5 across and 0..100 down is painted.
    Form.PaintTo(canvas, TRectF(0, 0, 59.5f, 100));
    std::vector<TAlphaColor> filled;
    for (const auto& call : canvas.Calls())
        if (call.Kind == TRecordingCanvas::TKind::FillRect)
            filled.push_back(call.Color);
    // The background, the child reaching in, and the box whose smoothed edge touches the area.
    EXPECT_EQ(filled, (std::vector<TAlphaColor>{Form.FillColor(), 0xFF00FF00, 0xFFFF0000}));
}
