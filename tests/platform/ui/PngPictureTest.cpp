/*
 * Checks the PNG decoder against Qt's own reading: for each kind of 8-bit PNG and for the table
 * pictures, the decoded result must be premultiplied ARGB32 with no channel differing at all.
 * Bytes that are not a whole 8-bit PNG must decode to a null picture.
 */
#include "platform/ui/PngPicture.h"

#include "ArtworkResources.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Encodes into memory through a QBuffer, so no file is involved.
QByteArray PngOf(const QImage& AImage)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(AImage.save(&buffer, "PNG"));
    return bytes;
}

QImage Decoded(const QByteArray& ABytes)
{
    // QByteArray's size is an int and is widened to the decoder's std::size_t length.
    return DecodePngPicture(ABytes.constData(), static_cast<std::size_t>(ABytes.size()));
}

// The largest difference in any channel between two pictures of one size; 255 when the sizes
// or the formats differ.
int Difference(const QImage& AOurs, const QImage& AQts)
{
    // A result in any other format also counts as the worst difference, so the decoder must return
    // premultiplied ARGB32.
    if (AOurs.size() != AQts.size() || AOurs.format() != QImage::Format_ARGB32_Premultiplied)
        return 255;
    // Qt's reading is converted to premultiplied form so that the channel values compare like for
    // like.
    const QImage reference = AQts.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < AOurs.height(); ++y)
        for (int x = 0; x < AOurs.width(); ++x) {
            const QRgb a = AOurs.pixel(x, y), b = reference.pixel(x, y);
            for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b), qAlpha(a) - qAlpha(b)})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

// Half-transparent colours, a gradient and hard edges, in the given form.
QImage Sample(QImage::Format AFormat)
{
    // The odd size, 37 x 23, keeps rows from falling on convenient boundaries.
    QImage image(37, 23, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QLinearGradient fade(0, 0, 37, 23);
    fade.setColorAt(0, QColor(250, 20, 90, 255));
    fade.setColorAt(1, QColor(10, 200, 255, 40));
    painter.fillRect(image.rect(), fade);
    // A 200-alpha green square gives hard edges over the gradient.
    painter.fillRect(5, 5, 9, 9, QColor(0, 128, 0, 200));
    painter.end();
    // The target format decides which kind of PNG Qt writes, for example Indexed8 for a palette.
    return image.convertToFormat(AFormat);
}

} // namespace

// Every kind of 8-bit PNG reads as Qt reads it, in the form pictures are painted from.
TEST(PngPicture, ReadsEveryKindOfPngAsQtDoes)
{
    struct Case {
        const char* What;
        QImage::Format Format;
    };
    // Each case writes the same sample as a different PNG colour type: RGBA, RGB, grey and
    // palette.
    for (const Case& c : {Case{"colour with alpha", QImage::Format_ARGB32}, Case{"colour", QImage::Format_RGB32},
                          Case{"grey", QImage::Format_Grayscale8}, Case{"palette", QImage::Format_Indexed8}}) {
        SCOPED_TRACE(c.What);
        const QByteArray png = PngOf(Sample(c.Format));
        EXPECT_EQ(Difference(Decoded(png), QImage::fromData(png, "PNG")), 0);
    }
    InitArtworkResources();
    // Every table picture is checked at both its 1x and @2x sources.
    for (const char* name : {"lamp", "fibres", "server", "pickup", "kill", "deal", "gravestone", "cardback", "register"})
        for (const char* suffix : {"", "@2x"}) {
            const QString path = QStringLiteral(":/table/%1%2.png").arg(name, suffix);
            SCOPED_TRACE(path.toStdString());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray png = file.readAll();
            EXPECT_EQ(Difference(Decoded(png), QImage::fromData(png, "PNG")), 0);
        }
}

TEST(PngPicture, WhatIsNotAWhole8BitPngIsANullPicture)
{
    const QByteArray png = PngOf(Sample(QImage::Format_ARGB32));
    for (const auto& [what, bytes] : {std::pair{"nothing", QByteArray()}, std::pair{"text", QByteArray("not a picture")},
                                      std::pair{"the header only", png.left(33)},
                                      std::pair{"cut short", png.left(png.size() / 2)},
                                      std::pair{"a JPEG", [] {
                                                    QByteArray jpeg;
                                                    QBuffer buffer(&jpeg);
                                                    buffer.open(QIODevice::WriteOnly);
                                                    Sample(QImage::Format_RGB32).save(&buffer, "JPG");
                                                    return jpeg;
                                                }()}}) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(Decoded(bytes).isNull());
    }
    // RGBA64 is saved as a 16-bit-per-channel PNG, which is not accepted.
    EXPECT_TRUE(Decoded(PngOf(Sample(QImage::Format_RGBA64))).isNull()) << "16 bits a channel";
}
