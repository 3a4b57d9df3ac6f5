/*
 * Keeps a picture as a QImage converted to premultiplied 32-bit ARGB, with a density (BitmapScale)
 * that stays above zero. Every mutator ends in Changed, which calls OnChange when it is set, so
 * whoever shows the bitmap can repaint. CopyFromBitmap first raises this bitmap's density to match
 * a denser source, then copies pixel rows. LoadFromFile decodes through DecodePicture and stores
 * the result through SetImage.
 */
#include "Bitmap.h"

#include "PictureDecoding.h"

#include "platform/rtl/Exceptions.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Every stored image uses this format, so CopyFromBitmap can copy four bytes per pixel, row by
// row.
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

QImage Blank(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage image(width, height, kFormat);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TBitmap::TBitmap(int AWidth, int AHeight) : FImage(Blank(AWidth, AHeight)) {}

// A scale of zero or below becomes 1, so CopyFromBitmap can divide by it.
TBitmap::TBitmap(const QImage& AImage, float ABitmapScale)
    : FImage(AImage.isNull() ? QImage() : AImage.convertToFormat(kFormat)), FBitmapScale(ABitmapScale > 0 ? ABitmapScale : 1)
{
}

TBitmap::TBitmap(const TBitmap& ASource) : TObject(ASource), FImage(ASource.FImage), FBitmapScale(ASource.FBitmapScale) {}

TBitmap& TBitmap::operator=(const TBitmap& ASource)
{
    if (this != &ASource)
        Assign(&ASource);
    return *this;
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange();
}

void TBitmap::SetBitmapScale(float AValue)
{
    // Non-positive values are ignored. An unchanged value sends no notification.
    if (AValue <= 0 || AValue == FBitmapScale)
        return;
    FBitmapScale = AValue;
    Changed();
}

void TBitmap::SetSize(int AWidth, int AHeight)
{
    FImage = Blank(AWidth, AHeight);
    Changed();
}

void TBitmap::Clear(TAlphaColor AColor)
{
    if (IsEmpty())
        return;
    FImage.fill(QColor::fromRgba(AColor));
    Changed();
}

void TBitmap::Assign(const TBitmap* ASource)
{
    if (ASource == this)
        return;
    FImage = ASource ? ASource->FImage : QImage();
    FBitmapScale = ASource ? ASource->FBitmapScale : 1;
    Changed();
}

void TBitmap::CopyFromBitmap(const TBitmap* ASource)
{
    if (!ASource || ASource->IsEmpty()) {
        if (!IsEmpty())
            FImage.fill(Qt::transparent);
        Changed();
        return;
    }
    // Example: a 100x50 bitmap at scale 1 that receives a source at scale 2 gets ratio 2 and
    // becomes a blank 200x100 at scale 2, so its logical size stays 100x50. A less dense source
    // leaves this bitmap's size and scale as they are.
    if (ASource->FBitmapScale > FBitmapScale) {
        const float ratio = ASource->FBitmapScale / FBitmapScale;
        FImage = Blank(static_cast<int>(std::lround(Width() * ratio)), static_cast<int>(std::lround(Height() * ratio)));
        FBitmapScale = ASource->FBitmapScale;
    }
    // This happens when the bitmap was never sized or the scaled size rounds to zero. There is
    // nothing to copy into, but it still notifies.
    if (IsEmpty()) {
        Changed();
        return;
    }
    FImage.fill(Qt::transparent);
    const int rows = std::min(Height(), ASource->Height());
    // The copy is clipped to the narrower width; each pixel is 4 bytes in kFormat.
    const size_t bytes = static_cast<size_t>(std::min(Width(), ASource->Width())) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(FImage.scanLine(y), ASource->FImage.constScanLine(y), bytes);
    Changed();
}

void TBitmap::LoadFromFile(const std::string& AFileName)
{
    const QImage image = DecodePicture(AFileName, TPictureReader::Qt);
    if (image.isNull())
        throw Exception("Cannot read the image " + AFileName);
    SetImage(image);
}

TAlphaColor TBitmap::Pixel(int AX, int AY) const
{
    // Coordinates outside the bitmap, including any on an empty bitmap, give TAlphaColors::Null
    // without touching the QImage.
    if (AX < 0 || AY < 0 || AX >= Width() || AY >= Height())
        return TAlphaColors::Null;
    return FImage.pixelColor(AX, AY).rgba();
}

void TBitmap::SetImage(const QImage& AImage)
{
    FImage = AImage.isNull() ? QImage() : AImage.convertToFormat(kFormat);
    Changed();
}
