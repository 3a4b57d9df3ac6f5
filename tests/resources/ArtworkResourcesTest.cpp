/*
 * Checks the embedded artwork against a catalogue of folders, names and source sizes. Every listed
 * picture must exist at each size with an alpha channel, and nothing else may be embedded. Larger
 * sources must look like the base one, card faces must be white with index corners in the suit
 * colour, and the avatars must differ from one another. The catalogue lists each set's base source
 * first, and the comparison test relies on that.
 */
#include "ArtworkResources.h"

#include <QDirIterator>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A suffix such as "@2x" and the pixel size expected for it.
struct Source {
    QString suffix;
    QSize size;
};

// The first source is the base picture the larger ones are compared with.
struct PictureSet {
    QString folder;
    QStringList names;
    std::vector<Source> sources;
};

QStringList CardNames()
{
    QStringList names;
    for (const char suit : {'c', 'd', 'h', 's'})
        for (int rank = 1; rank <= 13; ++rank)
            names << QStringLiteral("%1%2").arg(suit).arg(rank, 2, 10, QLatin1Char('0'));
    return names;
}

QStringList AvatarNames()
{
    QStringList names;
    for (int index = 0; index < 19; ++index)
        names << QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
    return names;
}

std::vector<PictureSet> Catalogue()
{
    std::vector<PictureSet> sets{
        {"cards", CardNames(), {{"", {70, 97}}, {"@2x", {140, 194}}, {"@3x", {210, 291}}}},
        {"avatars", AvatarNames(), {{"", {32, 32}}, {"@16x", {256, 256}}}},
    };
    const std::pair<const char*, QSize> table[] = {
        {"lamp", {160, 94}},    {"fibres", {192, 192}}, {"server", {128, 128}},     {"pickup", {301, 193}},   {"kill", {250, 198}},
        {"deal", {153, 140}},  {"gravestone", {406, 491}}, {"cardback", {160, 223}}, {"register", {404, 196}},
    };
    for (const auto& [name, size] : table)
        sets.push_back({"table", {name}, {{"", size}, {"@2x", size * 2}}});
    return sets;
}

QString PathOf(const QString& folder, const QString& name, const QString& suffix)
{
    return QStringLiteral(":/%1/%2%3.png").arg(folder, name, suffix);
}

// Mean difference per channel between two pictures of the same size, in 0..255.
double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double total = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                     std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    // Divides the summed absolute differences by 4 channels times the pixel count, so the result
    // stays within 0..255.
    return total / (4.0 * x.width() * x.height());
}

bool IsWhite(QRgb p)
{
    return qAlpha(p) == 255 && qRed(p) >= 230 && qGreen(p) >= 230 && qBlue(p) >= 230;
}
bool IsRedInk(QRgb p)
{
    return qAlpha(p) > 200 && qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90;
}
bool IsBlackInk(QRgb p)
{
    return qAlpha(p) > 200 && qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
}

struct InkCount {
    int red = 0;
    int black = 0;
};

InkCount CountInk(const QImage& image, const QRect& area)
{
    InkCount count;
    // QRect's bottom and right edges are inclusive, so a 16 x 31 area counts 496 pixels.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count.red += IsRedInk(p);
            count.black += IsBlackInk(p);
        }
    }
    return count;
}

class ArtworkTest : public ::testing::Test {
protected:
    // Resources are registered once for the whole suite.
    static void SetUpTestSuite() { InitArtworkResources(); }
};

TEST_F(ArtworkTest, EveryPictureIsEmbeddedAtEachOfItsSizes)
{
    for (const PictureSet& set : Catalogue()) {
        for (const QString& name : set.names) {
            for (const Source& source : set.sources) {
                const QString path = PathOf(set.folder, name, source.suffix);
                const QImage image(path);
                ASSERT_FALSE(image.isNull()) << path.toStdString();
                EXPECT_EQ(image.size(), source.size) << path.toStdString();
                EXPECT_TRUE(image.hasAlphaChannel()) << path.toStdString();
            }
        }
    }
}

TEST_F(ArtworkTest, NothingIsEmbeddedBeyondTheCatalogue)
{
    QStringList expected;
    for (const PictureSet& set : Catalogue())
        for (const QString& name : set.names)
            for (const Source& source : set.sources)
                expected << PathOf(set.folder, name, source.suffix);

    QStringList embedded;
    for (const char* folder : {":/cards", ":/avatars", ":/table"}) {
        QDirIterator it(QString::fromLatin1(folder), QDir::Files);
        while (it.hasNext())
            embedded << it.next();
    }
    expected.sort();
    embedded.sort();
    // Comparing the sorted lists catches both missing and extra files.
    EXPECT_EQ(embedded, expected);
}

// A picture drawn again at a higher resolution must still be the same picture: each larger
// source, smoothed down to the base size, stays close to the base one.
TEST_F(ArtworkTest, LargerSourcesShowTheSamePicture)
{
    for (const PictureSet& set : Catalogue()) {
        for (const QString& name : set.names) {
            const QImage base(PathOf(set.folder, name, set.sources.front().suffix));
            // Index 0 is the base source; only the larger ones are reduced and compared with it.
            for (std::size_t i = 1; i < set.sources.size(); ++i) {
                const QString path = PathOf(set.folder, name, set.sources[i].suffix);
                const QImage reduced =
                    QImage(path).scaled(base.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                // A mean difference under 12 per channel counts as the same picture.
                EXPECT_LT(MeanDifference(base, reduced), 12.0) << path.toStdString();
            }
        }
    }
}

TEST_F(ArtworkTest, CardFacesAreWhiteWithTheIndexInTheSuitColour)
{
    // The index corners of a 70 x 97 face: rank over suit at the top left, turned at the
    // bottom right.
    const QRect topLeft(1, 2, 16, 31);
    // Mirrors the top-left area: (70 - 1 - 16, 97 - 2 - 31) = (53, 64).
    const QRect bottomRight(70 - 1 - 16, 97 - 2 - 31, 16, 31);
    for (const QString& name : CardNames()) {
        const QImage face = QImage(PathOf("cards", name, "")).convertToFormat(QImage::Format_ARGB32);
        SCOPED_TRACE(name.toStdString());

        int white = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                white += IsWhite(face.pixel(x, y));
        // More than 60% white: above 70 * 97 * 6 / 10 = 4074 pixels.
        EXPECT_GT(white, face.width() * face.height() * 6 / 10);

        // Rounded corners: the very corner pixels are clear.
        EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(face.pixel(69, 96)), 0);

        // Diamonds and hearts are the red suits.
        const bool red = name.startsWith('d') || name.startsWith('h');
        for (const QRect& corner : {topLeft, bottomRight}) {
            const InkCount ink = CountInk(face, corner);
            // At least 41 pixels of the suit's ink in each corner, and none of the other colour.
            EXPECT_GT(red ? ink.red : ink.black, 40);
            EXPECT_EQ(red ? ink.black : ink.red, 0);
        }
    }
}

TEST_F(ArtworkTest, AvatarsAreAllDifferent)
{
    std::vector<QImage> avatars;
    for (const QString& name : AvatarNames())
        avatars.emplace_back(PathOf("avatars", name, ""));
    // Each pair is compared once: 19 avatars give 171 pairs, each needing a mean difference above
    // 20.
    for (std::size_t i = 0; i < avatars.size(); ++i)
        for (std::size_t j = i + 1; j < avatars.size(); ++j)
            EXPECT_GT(MeanDifference(avatars[i], avatars[j]), 20.0) << "avatars " << i << " and " << j;
}

} // namespace
