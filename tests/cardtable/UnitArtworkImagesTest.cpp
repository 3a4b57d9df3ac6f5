/*
 * Checks the two artwork image lists. The card list holds 52 faces, clubs, diamonds, hearts, then
 * spades, each suit ace first, and serves a face from the source drawn for the current display
 * pixel ratio. The avatar list takes its entry names from the given names in order. PixelRatio
 * sets the ratio for one scope, and Resource loads the expected picture for a pixel comparison.
 */
#include "cardtable/UnitArtworkImages.h"

#include "ArtworkResources.h"

#include "platform/ui/Screen.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

// Restores the display's pixel ratio on every way out.
class PixelRatio {
public:
    // The old ratio is read before the new one is set; the destructor restores it even when an
    // ASSERT ends the test early.
    explicit PixelRatio(float ratio) : FOld(DisplayPixelRatio()) { SetDisplayPixelRatio(ratio); }
    ~PixelRatio() { SetDisplayPixelRatio(FOld); }

private:
    float FOld;
};

QImage Resource(const std::string& path)
{
    InitArtworkResources();
    // QImage equality also compares the format, so the expected picture is converted to
    // premultiplied ARGB first.
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ArtworkImages, CardFacesInSuitOrderAceFirst)
{
    TImageList list(nullptr);
    FillCardImageList(list);
    ASSERT_EQ(list.Count(), 52);
    const struct {
        int entry;
        const char* name;
    } cases[] = {{0, "c01"}, {1, "c02"}, {12, "c13"}, {13, "d01"}, {25, "d13"}, {37, "h12"}, {39, "s01"}, {51, "s13"}};
    for (const auto& c : cases)
        EXPECT_EQ(list.Name(c.entry), c.name) << c.entry;
}

TEST(ArtworkImages, DenseScreensGetTheDenseSource)
{
    TImageList list(nullptr);
    FillCardImageList(list);
    const struct {
        float ratio;
        const char* source;
    } cases[] = {{1, ":/cards/h12.png"}, {2, ":/cards/h12@2x.png"}, {3, ":/cards/h12@3x.png"}};
    // Ratios 1, 2 and 3 must pick the plain, @2x and @3x files, and the bitmap records the ratio
    // as its scale.
    for (const auto& c : cases) {
        PixelRatio ratio(c.ratio);
        const TBitmap* face = list.Bitmap(TSizeF(70, 97), list.IndexOf("h12"));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->Image(), Resource(c.source)) << c.ratio;
        EXPECT_EQ(face->BitmapScale(), c.ratio);
    }
}

TEST(ArtworkImages, AvatarsNamedInOrderFromTheirLargeSourceWhenLarge)
{
    TImageList list(nullptr);
    FillAvatarImageList(list, {"first", "second"});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Name(1), "second");
    // 32 x 32 logical at a density of 8 wants 256 pixels: the 256-pixel picture, unscaled.
    PixelRatio ratio(8);
    const TBitmap* avatar = list.Bitmap(TSizeF(32, 32), 1);
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->Image(), Resource(":/avatars/01@16x.png"));
}

} // namespace
