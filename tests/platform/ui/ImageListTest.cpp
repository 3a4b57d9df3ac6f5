#include "platform/ui/ImageList.h"
#include "platform/ui/Screen.h"

#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage Solid(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

class Cards : public ::testing::Test {
protected:
    Cards()
    {
        // One card face of 70 x 97 at 1x (red) and 140 x 194 at 2x (blue), so the pixels tell
        // which source a rendering came from.
        List.AddSource("c01", 1, Solid(70, 97, kRed));
        List.AddSource("c01", 2, Solid(140, 194, kBlue));
        List.AddSource("c02", 1, Solid(70, 97, kRed));
        List.Add("c01");
        List.Add("c02");
    }
    ~Cards() override { SetDisplayPixelRatio(1); }

    TImageList List{nullptr};
};

} // namespace

TEST_F(Cards, RendersAtTheSizeAskedRounded)
{
    struct Case {
        TSizeF size;
        int width, height;
    };
    const Case cases[] = {{{100, 150}, 100, 150}, {{70, 97}, 70, 97}, {{99.5f, 149.4f}, 100, 149}, {{1, 1}, 1, 1}};
    for (const Case& k : cases) {
        const TBitmap* b = List.Bitmap(k.size, 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Width(), k.width);
        EXPECT_EQ(b->Height(), k.height);
    }
}

TEST_F(Cards, NothingOutsideTheListOrForNoSize)
{
    EXPECT_EQ(List.Bitmap({100, 150}, -1), nullptr);
    EXPECT_EQ(List.Bitmap({100, 150}, 2), nullptr);
    EXPECT_EQ(List.Bitmap({0, 150}, 0), nullptr);
    EXPECT_EQ(List.Bitmap({100, -1}, 0), nullptr);
    EXPECT_EQ(List.Bitmap({0.4f, 150}, 0), nullptr);
    List.Add("missing source");
    EXPECT_EQ(List.Bitmap({100, 150}, 2), nullptr);
}

TEST_F(Cards, KeepsWhatItRendered)
{
    const TBitmap* first = List.Bitmap({100, 150}, 0);
    const TBitmap* other = List.Bitmap({50, 75}, 1);
    EXPECT_EQ(List.Bitmap({100, 150}, 0), first);
    EXPECT_EQ(first->Width(), 100) << "still valid after another call";
    EXPECT_NE(other, first);
}

// A window resized many times renders cards at many sizes. The cache must stay bounded, yet
// a bitmap the caller still holds (a handler between two calls) stays valid, and the cards in
// use stay cached.
TEST_F(Cards, EvictingLeavesHandedOutBitmapsValid)
{
    const TBitmap* held = List.Bitmap({100, 150}, 0);
    const TBitmap* inUse = List.Bitmap({70, 97}, 1);
    for (int i = 0; i < 1200; ++i) {
        ASSERT_NE(List.Bitmap({float(10 + i % 40), float(10 + i / 40)}, 1), nullptr);
        EXPECT_EQ(List.Bitmap({70, 97}, 1), inUse) << "rendered again after " << i;
    }
    EXPECT_EQ(held->Width(), 100);
    EXPECT_EQ(held->Pixel(50, 75), kBlue);

    // New pictures make new renderings; the old one is not taken from under its holder either.
    List.AddSource("c02", 2, Solid(140, 194, kBlue));
    EXPECT_EQ(inUse->Pixel(35, 48), kRed);
    EXPECT_EQ(List.Bitmap({100, 150}, 1)->Pixel(50, 75), kBlue);
}

TEST_F(Cards, KeepsTheAspectRatioOnATransparentBackground)
{
    // 70 x 97 fitted into 100 x 150 is about 100 x 138.6, centred: bands of about 6 at top and
    // bottom stay transparent.
    const TBitmap* b = List.Bitmap({100, 150}, 1);
    EXPECT_EQ(b->Pixel(50, 2), 0u);
    EXPECT_EQ(b->Pixel(50, 147), 0u);
    EXPECT_EQ(b->Pixel(50, 75), kRed);
    EXPECT_EQ(b->Pixel(0, 75), kRed);
    EXPECT_EQ(b->Pixel(99, 75), kRed);
}

TEST_F(Cards, RendersAtTheDisplayPixelRatioFromTheBestSource)
{
    EXPECT_EQ(List.Bitmap({70, 97}, 0)->Pixel(35, 48), kRed) << "1x display: the 1x picture suffices";
    EXPECT_EQ(List.Bitmap({100, 150}, 0)->Pixel(50, 75), kBlue) << "larger than 1x: the 2x picture";
    SetDisplayPixelRatio(2);
    const TBitmap* sharp = List.Bitmap({70, 97}, 0);
    EXPECT_EQ(sharp->Width(), 140);
    EXPECT_EQ(sharp->Height(), 194);
    EXPECT_EQ(sharp->BitmapScale(), 2);
    EXPECT_EQ(sharp->Pixel(70, 97), kBlue);
    EXPECT_EQ(List.Bitmap({70, 97}, 1)->Pixel(70, 97), kRed) << "only a 1x picture: scaled up";
}

TEST_F(Cards, NamesAndSourcesFromFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath("h12@2x.png");
    ASSERT_TRUE(Solid(140, 194, kBlue).save(path));
    List.AddSourceFile("h12", 2, path.toStdString());
    EXPECT_EQ(List.Add("queen", "h12"), 2);
    EXPECT_EQ(List.IndexOf("queen"), 2);
    EXPECT_EQ(List.Name(2), "queen");
    EXPECT_EQ(List.IndexOf("king"), -1);
    EXPECT_EQ(List.Bitmap({70, 97}, 2)->Pixel(35, 48), kBlue);
    EXPECT_THROW(List.AddSourceFile("x", 1, (dir.path() + "/none.png").toStdString()), Exception);

    // Sizes come from the file's header; a file that is no picture, or whose header is cut
    // short or lies about its kind, is refused.
    const auto Write = [&](const char* AName, const QByteArray& ABytes) {
        QFile file(QDir(dir.path()).filePath(AName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
        return file.fileName().toStdString();
    };
    QFile picture(path);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray png = picture.readAll();
    const QString jpeg = QDir(dir.path()).filePath("h12.jpg");
    ASSERT_TRUE(Solid(70, 97, kRed).save(jpeg, "JPG"));
    List.AddSourceFile("h12", 1, Write("header-only.png", png.left(33)));
    List.AddSourceFile("h12", 1, jpeg.toStdString());
    EXPECT_EQ(List.Bitmap({70, 97}, 2)->Width(), 70) << "the JPEG's size, read by its decoder";
    for (const auto& [name, bytes] : {std::pair{"empty.png", QByteArray()}, std::pair{"text.png", QByteArray("hello")},
                                      std::pair{"cut.png", png.left(20)},
                                      std::pair{"no-header.png", png.left(12) + "IEND" + png.mid(16)},
                                      std::pair{"zero-wide.png", png.left(16) + QByteArray(4, '\0') + png.mid(20)}}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(List.AddSourceFile("x", 1, Write(name, bytes)), Exception);
    }
}
