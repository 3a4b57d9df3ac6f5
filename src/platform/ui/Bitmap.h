#pragma once

#include "UITypes.h"

#include "platform/rtl/TObject.h"

#include <QImage>

#include <functional>
#include <string>

// A picture in memory: Width x Height pixels (32-bit, premultiplied alpha) at a density of
// BitmapScale pixels per logical unit. An empty bitmap has no pixels.
class TBitmap : public TObject {
public:
    TBitmap() = default;
    TBitmap(int AWidth, int AHeight);
    explicit TBitmap(const QImage& AImage, float ABitmapScale = 1);
    // Copies pixels and density; the change notification stays with each bitmap.
    TBitmap(const TBitmap& ASource);
    TBitmap& operator=(const TBitmap& ASource);

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    bool IsEmpty() const { return FImage.isNull() || Width() == 0 || Height() == 0; }
    float BitmapScale() const { return FBitmapScale; }
    void SetBitmapScale(float AValue);

    // New contents of that size, fully transparent; a size of zero or below makes it empty.
    void SetSize(int AWidth, int AHeight);
    void Clear(TAlphaColor AColor);
    // Becomes a copy of ASource (pixels and density), or empty for nullptr.
    void Assign(const TBitmap* ASource);
    // Copies ASource's pixels into this bitmap's top-left corner, clipped to this bitmap.
    // When ASource is denser (a higher BitmapScale), this bitmap first takes that density with
    // its logical size kept, so a picture rendered for a high-density display stays sharp.
    // nullptr clears this bitmap to transparent.
    void CopyFromBitmap(const TBitmap* ASource);
    // Raises Exception when the file (or Qt resource path) cannot be read as an image.
    void LoadFromFile(const std::string& AFileName);

    // The colour at a pixel as ARGB (not premultiplied); transparent outside the bitmap.
    TAlphaColor Pixel(int AX, int AY) const;

    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& AImage);

    // Set by the control that shows the bitmap, to repaint on every change.
    std::function<void()> OnChange;

private:
    void Changed();

    QImage FImage;
    float FBitmapScale = 1;
};
