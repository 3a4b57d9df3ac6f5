/*
 * Draws the bitmap inside the control's local box according to the wrap mode. BitmapRect computes
 * where one copy goes, PaintRect widens that to every area painting may touch, and Paint draws
 * either the single copy or a grid of tiles. A change to the bitmap or to the mode triggers a
 * repaint.
 */
#include "Image.h"

#include "Canvas.h"

#include <algorithm>

TImage::TImage(TComponent* AOwner) : TControl(AOwner)
{
    SetSize(100, 100);
    FBitmap.OnChange = [this] { Repaint(); };
}

void TImage::SetWrapMode(TImageWrapMode AValue)
{
    if (AValue == FWrapMode)
        return;
    FWrapMode = AValue;
    Repaint();
}

TRectF TImage::BitmapRect() const
{
    const TRectF box = LocalRect();
    if (FBitmap.IsEmpty())
        return {};
    // Dividing by BitmapScale gives the size in control units: a 200x100 bitmap at scale 2 is
    // 100x50.
    const float scale = FBitmap.BitmapScale();
    const float w = FBitmap.Width() / scale, h = FBitmap.Height() / scale;
    auto centred = [&](float cw, float ch) {
        return TRectF((box.Width() - cw) / 2, (box.Height() - ch) / 2, (box.Width() + cw) / 2, (box.Height() + ch) / 2);
    };
    auto fitted = [&] {
        const float factor = std::min(box.Width() / w, box.Height() / h);
        return centred(w * factor, h * factor);
    };
    switch (FWrapMode) {
    case TImageWrapMode::Original:
    case TImageWrapMode::Tile:
        return TRectF(0, 0, w, h);
    case TImageWrapMode::Stretch:
        return box;
    case TImageWrapMode::Center:
        return centred(w, h);
    case TImageWrapMode::Place:
        // Place only ever shrinks. A 100x50 picture in a 60x60 box fits by a factor of 0.6 to
        // 60x30, with its top at 15, while a smaller picture stays centred at its own size.
        return (w > box.Width() || h > box.Height()) ? fitted() : centred(w, h);
    case TImageWrapMode::Fit:
        return fitted();
    }
    return box;
}

TRectF TImage::PaintRect() const
{
    // A picture larger than the box in Original or Center mode, and the last row and column of
    // tiles, reach beyond the box.
    const TRectF picture = BitmapRect();
    TRectF area = UnionRect(LocalRect(), picture);
    if (FWrapMode == TImageWrapMode::Tile) {
        // Adding one tile's size covers the last partial tile, which starts inside the box but
        // ends past it.
        area.Right += picture.Width();
        area.Bottom += picture.Height();
    }
    return area;
}

void TImage::Paint(TCanvas& ACanvas)
{
    if (FBitmap.IsEmpty() || LocalRect().IsEmpty())
        return;
    const TRectF source(0, 0, float(FBitmap.Width()), float(FBitmap.Height()));
    const TRectF first = BitmapRect();
    if (FWrapMode != TImageWrapMode::Tile) {
        ACanvas.DrawBitmap(FBitmap, source, first, false);
        return;
    }
    // Tiles that start inside the box; a huge box of tiny tiles is capped, not drawn forever.
    constexpr int kMaxTiles = 4096;
    int drawn = 0;
    for (float y = 0; y < Height() && drawn < kMaxTiles; y += first.Height())
        for (float x = 0; x < Width() && drawn < kMaxTiles; x += first.Width(), ++drawn)
            ACanvas.DrawBitmap(FBitmap, source, TRectF(x, y, x + first.Width(), y + first.Height()), false);
}
