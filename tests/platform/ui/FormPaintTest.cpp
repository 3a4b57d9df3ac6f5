/*
 * Tests what a form draws through a recording canvas. The form's background comes first, then each
 * visible child in child-list order with its transform and accumulated opacity applied; hidden and
 * fully transparent controls are skipped. A half-turned rectangle's recorded corners come out
 * swapped.
 */
#include "TreeHelpers.h"

#include "platform/ui/ColorButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Rectangle.h"

#include "ui/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TKind = TRecordingCanvas::TKind;

TEST(FormPaint, ChildrenInListOrderWithTheirTransformAndOpacity)
{
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* back = AddChildAt<TRectangle>(&form, 0, 0, 300, 200, "back");
    back->Fill().SetColor(0xFF008000);
    // With no stroke the rectangle records a single fill.
    back->Stroke().SetKind(TBrushKind::None);
    auto* panel = AddChildAt<TLayout>(&form, 100, 50, 100, 100);
    panel->SetOpacity(0.5f);
    // The label's text is expected at the panel's top-left, (100, 50), drawn at the panel's
    // opacity of 0.5.
    auto* label = AddChild<TLabel>(panel, "label", TAlignLayout::Contents);
    label->SetText("Deal");
    label->TextSettings().SetFontSize(30);
    label->TextSettings().SetFontBold(true);
    label->TextSettings().SetFontColor(TAlphaColors::Yellow);
    label->TextSettings().SetHorzAlign(TTextAlign::Center);
    auto* hidden = AddChild<TLabel>(panel, "hidden");
    hidden->SetText("hidden");
    hidden->SetVisible(false);
    auto* clear = AddChild<TLabel>(panel, "clear");
    clear->SetText("clear");
    // Neither the hidden label nor the one at opacity 0 draws anything, so "Deal" is the only
    // recorded text.
    clear->SetOpacity(0);
    auto* swatch = AddChildAt<TColorButton>(&form, 0, 0, 80, 53);
    swatch->SetColor(TAlphaColors::Red);

    TRecordingCanvas canvas;
    form.PaintTo(canvas);
    const auto& calls = canvas.Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].Kind, TKind::FillRect) << "the form's background";
    EXPECT_EQ(calls[1].Color, 0xFF008000u);
    EXPECT_EQ(calls[2].Kind, TKind::FillText);
    EXPECT_EQ(calls[2].Text, "Deal");
    EXPECT_EQ(calls[2].Font.Size, 30);
    EXPECT_TRUE(calls[2].Font.Bold);
    EXPECT_EQ(calls[2].HorzAlign, TTextAlign::Center);
    EXPECT_FLOAT_EQ(calls[2].Opacity, 0.5f);
    EXPECT_EQ(calls[2].AbsoluteTopLeft(), (TPointF{100, 50}));
    EXPECT_EQ(calls[4].Color, TAlphaColors::Red) << "the swatch is drawn last, above the others";
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"Deal"}));
}

TEST(FormPaint, RotatedAreaPaintsUpsideDown)
{
    TForm form(nullptr);
    auto* area = AddChildAt<TRectangle>(&form, 10, 10, 100, 50);
    // The half turn is about the centre (60, 35): the top-left (10, 10) maps to (110, 60) and the
    // bottom-right (110, 60) to (10, 10).
    area->SetRotationAngle(180);
    TRecordingCanvas canvas;
    form.PaintTo(canvas);
    // Call 0 is the form's background; call 1 is the rectangle's fill.
    ASSERT_GE(canvas.Calls().size(), 2u);
    EXPECT_EQ(canvas.Calls()[1].AbsoluteTopLeft(), (TPointF{110, 60}));
    EXPECT_EQ(canvas.Calls()[1].AbsoluteBottomRight(), (TPointF{10, 10}));
}
