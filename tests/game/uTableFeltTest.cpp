/*
 * Tests the decoded table pictures and the felt drawn from them. TTablePictures decodes once per
 * pixel ratio into one shared instance. In these cases its scale is 1 for ratios up to 1 and 2
 * above that. DrawTableFelt paints a lit felt over a logical area at a given pixel ratio and lays
 * the fibres picture over it when one is passed. The pixel checks compare a felt with fibres
 * against a bare one, which separates the lamp's light from the texture.
 */
#include "game/uTableFelt.h"
#include "game/uTablePictures.h"
#include "platform/rtl/Exceptions.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <vector>

namespace {

int Green(const QImage& AImage, int AX, int AY)
{
    return qGreen(AImage.pixel(AX, AY));
}

} // namespace

TEST(TablePictures, EachDensityDecodesOnceAndEveryCallerSharesIt)
{
    struct Case {
        float PixelRatio;
        float Scale;
    };
    for (const Case& c : {Case{1, 1}, Case{0.5f, 1}, Case{1.25f, 2}, Case{2, 2}, Case{3, 2}}) {
        SCOPED_TRACE(c.PixelRatio);
        TTablePictures::StartDecoding(c.PixelRatio);
        std::vector<std::future<const TTablePictures*>> callers;
        for (int i = 0; i < 4; ++i)
            callers.push_back(std::async(std::launch::async, [&] { return &TTablePictures::Decoded(c.PixelRatio); }));
        const TTablePictures& pictures = TTablePictures::Decoded(c.PixelRatio);
        for (auto& caller : callers)
            EXPECT_EQ(caller.get(), &pictures);
        EXPECT_EQ(pictures.Scale(), c.Scale);
        EXPECT_EQ(pictures.Picture("fibres").size(), QSize(192, 192) * c.Scale);
        EXPECT_EQ(pictures.Picture("gravestone").size(), QSize(406, 491) * c.Scale);
    }
    // An unknown picture name raises Exception.
    EXPECT_THROW(TTablePictures::Decoded(1).Picture("felt"), Exception);
}

TEST(TableFelt, CoversTheAreaInDevicePixels)
{
    const QImage fibres = TTablePictures::Decoded(2).Picture("fibres");
    struct Case {
        TSizeF Area;
        float PixelRatio;
        QSize Pixels;
    };
    // The device size is the area times the ratio, rounded up. For example, 1013 x 1.5 = 1519.5
    // gives 1520, 100.2 gives 101 and 0.4 gives 1. A ratio of 0 draws as if it were 1.
    for (const Case& c : {Case{{1013, 597}, 1, {1013, 597}}, Case{{1013, 597}, 2, {2026, 1194}},
                          Case{{1013, 597}, 1.5f, {1520, 896}}, Case{{100.2f, 0.4f}, 1, {101, 1}},
                          Case{{40, 30}, 0, {40, 30}}}) {
        SCOPED_TRACE(testing::Message() << c.Area.Width << " x " << c.Area.Height << " at " << c.PixelRatio);
        EXPECT_EQ(DrawTableFelt(c.Area, c.PixelRatio, fibres, 2).size(), c.Pixels);
    }
    // A zero or negative side gives a null image.
    for (const TSizeF empty : {TSizeF(0, 597), TSizeF(1013, 0), TSizeF(-5, 10)})
        EXPECT_TRUE(DrawTableFelt(empty, 1, fibres, 2).isNull());
}

TEST(TableFelt, TheLampLightsTheMiddleAndTheFibresRepeatAtTheirSizeOnTheDisplay)
{
    const TTablePictures& pictures = TTablePictures::Decoded(2);
    const QImage& fibres = pictures.Picture("fibres");
    for (const float ratio : {1.0f, 2.0f}) {
        SCOPED_TRACE(ratio);
        const QImage felt = DrawTableFelt({1013, 597}, ratio, fibres, pictures.Scale());
        const QImage bare = DrawTableFelt({1013, 597}, ratio, QImage(), pictures.Scale());
        // Without fibres, the centre is greener than the corner by more than 40, which is the
        // lamp's light.
        EXPECT_GT(Green(bare, felt.width() / 2, felt.height() / 2), Green(bare, 0, 0) + 40);
        // The fibres are a faint texture over the lamp: many pixels change, none by much, and
        // the change comes back one fibres picture further on, not at any other distance.
        const int period = static_cast<int>(192 * ratio);
        const auto Overlay = [&](int AX, int AY) { return Green(felt, AX, AY) - Green(bare, AX, AY); };
        int changed = 0, samples = 0;
        double samePlace = 0, elsewhere = 0;
        // The bounds leave room for the sample one period plus 37 pixels further on. The steps of
        // 7 and 5 keep the sample count small.
        for (int y = 10; y < felt.height() - period - 40; y += 7) {
            for (int x = 10; x < felt.width() - period - 40; x += 5) {
                ASSERT_LE(std::abs(Overlay(x, y)), 32) << x << ", " << y;
                samePlace += std::abs(Overlay(x, y) - Overlay(x + period, y + period));
                elsewhere += std::abs(Overlay(x, y) - Overlay(x + period + 37, y + period));
                changed += Overlay(x, y) != 0;
                ++samples;
            }
        }
        EXPECT_LT(samePlace / samples, 1.0);
        // One whole period apart, the overlay differs by under 1 on average. Thirty-seven pixels
        // beyond that, it must differ by more than three times that amount plus 1.
        EXPECT_GT(elsewhere / samples, 3 * samePlace / samples + 1);
        EXPECT_GT(changed, samples / 4);
    }
}
