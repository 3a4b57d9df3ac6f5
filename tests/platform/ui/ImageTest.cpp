/*
 * Checks where the image control draws its bitmap under each wrap mode and box shape, that
 * SetBitmap keeps its own copy, and that Paint issues one DrawBitmap call, or none when there is
 * no picture.
 */
#include "platform/ui/Image.h"

#include "ui/RecordingCanvas.h"

#include <gtest/gtest.h>

TEST(Image, WrapModesPlaceTheBitmap)
{
    struct Case {
        TImageWrapMode mode;
        TRectF expected;
    };
    // A 50 x 25 picture in a 200 x 100 box, and in a 40 x 100 box.
    const Case wide[] = {
        {TImageWrapMode::Fit, {0, 0, 200, 100}},
        {TImageWrapMode::Stretch, {0, 0, 200, 100}},
        {TImageWrapMode::Original, {0, 0, 50, 25}},
        {TImageWrapMode::Center, {75, 37.5f, 125, 62.5f}},
        {TImageWrapMode::Place, {75, 37.5f, 125, 62.5f}},
    };
    TImage image(nullptr);
    EXPECT_EQ(image.WrapMode(), TImageWrapMode::Fit);
    image.Bitmap().SetSize(50, 25);
    image.SetSize(200, 100);
    for (const Case& k : wide) {
        image.SetWrapMode(k.mode);
        EXPECT_EQ(image.BitmapRect(), k.expected) << static_cast<int>(k.mode);
    }
    image.SetSize(40, 100);
    image.SetWrapMode(TImageWrapMode::Fit);
    // Fit scales 50 x 25 by 40 / 50 = 0.8 to 40 x 20 and centres it vertically: (100 - 20) / 2 =
    // 40, so it spans y 40 to 60.
    EXPECT_EQ(image.BitmapRect(), TRectF(0, 40, 40, 60));
    image.SetWrapMode(TImageWrapMode::Place);
    // Place keeps the original size only while the picture fits; here 50 is wider than 40, so it
    // shrinks exactly as Fit does.
    EXPECT_EQ(image.BitmapRect(), TRectF(0, 40, 40, 60));
}

TEST(Image, BitmapPropertyCopiesAndPaints)
{
    TBitmap picture(50, 25);
    TImage image(nullptr);
    image.SetBitmap(&picture);
    picture.SetSize(1, 1);
    EXPECT_EQ(image.Bitmap().Width(), 50) << "the control keeps its own copy";

    TRecordingCanvas canvas;
    image.Paint(canvas);
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].Kind, TRecordingCanvas::TKind::DrawBitmap);
    // The rect is what Fit gives in a 100 x 100 box: 50 x 25 becomes 100 x 50, centred at y = 25.
    EXPECT_EQ(canvas.Calls()[0].Rect, TRectF(0, 25, 100, 75));

    image.SetBitmap(nullptr);
    canvas.Clear();
    image.Paint(canvas);
    // A null bitmap empties the picture, and an empty picture paints nothing.
    EXPECT_TRUE(canvas.Calls().empty());
}
