/*
 * Paints a rectangle with rounded corners, fill first and then stroke, and repaints whenever a
 * radius, the fill or the stroke changes.
 */
#include "Rectangle.h"

#include "Canvas.h"

TRectangle::TRectangle(TComponent* AOwner)
    : TControl(AOwner),
      FFill(TBrushKind::Solid, 0xFFE0E0E0, [this] { Repaint(); }),
      FStroke(TBrushKind::Solid, TAlphaColors::Black, [this] { Repaint(); })
{
}

void TRectangle::SetXRadius(float AValue)
{
    if (AValue == FXRadius)
        return;
    FXRadius = AValue;
    Repaint();
}

void TRectangle::SetYRadius(float AValue)
{
    if (AValue == FYRadius)
        return;
    FYRadius = AValue;
    Repaint();
}

void TRectangle::Paint(TCanvas& ACanvas)
{
    const TRectF area = LocalRect();
    // An empty area paints neither fill nor stroke.
    if (area.IsEmpty())
        return;
    switch (FFill.Kind()) {
    case TBrushKind::Solid:
        ACanvas.FillRect(area, FXRadius, FYRadius, FFill.Color());
        break;
    case TBrushKind::Bitmap:
        if (!FFill.Bitmap().IsEmpty()) {
            const TBitmap& picture = FFill.Bitmap();
            // The bitmap's whole extent is mapped onto the control's area.
            ACanvas.DrawBitmap(picture, TRectF(0, 0, float(picture.Width()), float(picture.Height())), area, false);
        }
        break;
    case TBrushKind::None:
        break;
    }
    // Drawn after the fill so the outline stays on top; a thickness of zero or below draws no
    // outline.
    if (FStroke.Kind() != TBrushKind::None && FStroke.Thickness() > 0)
        ACanvas.DrawRect(area, FXRadius, FYRadius, FStroke.Color(), FStroke.Thickness());
}
