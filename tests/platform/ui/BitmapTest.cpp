/*
 * Checks TBitmap's size, pixel access, Assign and CopyFromBitmap, including copies between bitmaps
 * of different sizes and pixel densities.
 */
#include "platform/ui/Bitmap.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(Bitmap, SizeAssignAndEmpty)
{
    TBitmap b;
    EXPECT_TRUE(b.IsEmpty());
    b.SetSize(100, 150);
    EXPECT_EQ(b.Width(), 100);
    EXPECT_EQ(b.Height(), 150);
    EXPECT_EQ(b.Pixel(5, 5), 0u) << "new contents are transparent";
    b.Clear(0xFF336699);
    EXPECT_EQ(b.Pixel(5, 5), 0xFF336699u);

    TBitmap copy;
    int changes = 0;
    copy.OnChange = [&] { ++changes; };
    copy.Assign(&b);
    EXPECT_EQ(copy.Pixel(99, 149), 0xFF336699u);
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.IsEmpty());
    // One OnChange per Assign, whether copying or emptying.
    EXPECT_EQ(changes, 2);
    // A negative dimension leaves the bitmap empty.
    b.SetSize(-1, 10);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_THROW(b.LoadFromFile("/nonexistent/card.png"), Exception);
}

TEST(Bitmap, CopyFromBitmapCopiesIntoTheCornerClipped)
{
    TBitmap source(30, 30);
    source.Clear(0xFFFF0000);
    TBitmap target(20, 40);
    target.Clear(0xFF00FF00);
    // The target keeps its 20 pixel width; the 30 source rows land at the top, and whatever the
    // source does not cover is cleared to 0 rather than kept green.
    target.CopyFromBitmap(&source);
    EXPECT_EQ(target.Width(), 20);
    EXPECT_EQ(target.Pixel(19, 29), 0xFFFF0000u);
    EXPECT_EQ(target.Pixel(19, 30), 0u) << "outside the source: cleared";
    target.CopyFromBitmap(nullptr);
    EXPECT_EQ(target.Pixel(0, 0), 0u);
}

TEST(Bitmap, CopyFromADenserBitmapKeepsItsSharpness)
{
    // A drag card sized 100 x 150 takes a picture the image list rendered for a 2x display.
    TBitmap rendered(200, 300);
    rendered.SetBitmapScale(2);
    rendered.Clear(0xFF0000FF);
    TBitmap card(100, 150);
    // 200 × 300 at scale 2 is the card's 100 × 150, so the target takes the source's pixel size
    // and scale instead of shrinking it.
    card.CopyFromBitmap(&rendered);
    EXPECT_EQ(card.Width(), 200);
    EXPECT_EQ(card.Height(), 300);
    EXPECT_EQ(card.BitmapScale(), 2);
    EXPECT_EQ(card.Pixel(199, 299), 0xFF0000FFu);
}
