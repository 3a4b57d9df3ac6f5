#pragma once

#include "Bitmap.h"
#include "Control.h"

// Shows a bitmap in its box according to WrapMode (Fit by default). Takes pointer input.
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);

    // The control's own bitmap; changing it repaints.
    TBitmap& Bitmap() { return FBitmap; }
    const TBitmap& Bitmap() const { return FBitmap; }
    // Copies ASource into the control's own bitmap; nullptr empties it.
    void SetBitmap(const TBitmap* ASource) { FBitmap.Assign(ASource); }

    TImageWrapMode WrapMode() const { return FWrapMode; }
    void SetWrapMode(TImageWrapMode AValue);

    // Where the bitmap lands in the control's coordinates for the current wrap mode (for Tile,
    // the first tile).
    TRectF BitmapRect() const;

    void Paint(TCanvas& ACanvas) override;

protected:
    TRectF PaintRect() const override;

private:
    TBitmap FBitmap;
    TImageWrapMode FWrapMode = TImageWrapMode::Fit;
};
