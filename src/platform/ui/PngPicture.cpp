#include "PngPicture.h"

#include <QRgb>
#include <QtEndian>

#include <png.h>

#include <cstring>

namespace {

// The order of a 32-bit ARGB pixel's bytes in memory.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr png_uint_32 PixelBytes = PNG_FORMAT_BGRA;
#else
constexpr png_uint_32 PixelBytes = PNG_FORMAT_ARGB;
#endif

// Pictures larger than this are refused rather than allocated.
constexpr png_uint_32 MaxSide = 16384;

} // namespace

QImage DecodePngPicture(const void* AData, std::size_t ASize)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, AData, ASize))
        return {};
    // libpng takes 16-bit channels for linear light and would change them on the way to 8 bits;
    // the artwork is written with 8-bit channels.
    const bool sixteenBits = (png.format & PNG_FORMAT_FLAG_LINEAR) != 0;
    if (sixteenBits || png.width == 0 || png.height == 0 || png.width > MaxSide || png.height > MaxSide) {
        png_image_free(&png);
        return {};
    }
    png.format = PixelBytes;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
    if (image.isNull() || !png_image_finish_read(&png, nullptr, image.bits(), image.bytesPerLine(), nullptr)) {
        png_image_free(&png);
        return {};
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (QRgb* end = pixel + image.width(); pixel != end; ++pixel)
            *pixel = qPremultiply(*pixel);
    }
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}
