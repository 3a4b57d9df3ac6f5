#include "ColorButton.h"

#include "Canvas.h"

void TColorButton::SetColor(TAlphaColor AValue)
{
    if (AValue == FColor)
        return;
    FColor = AValue;
    Repaint();
}

void TColorButton::Paint(TCanvas& ACanvas)
{
    const TRectF area = LocalRect();
    if (area.IsEmpty())
        return;
    // A thin frame around the swatch, as the platform's button style draws it.
    ACanvas.FillRect(area, 3, 3, TAlphaColors::Gainsboro);
    ACanvas.FillRect(TRectF(area.Left + 3, area.Top + 3, area.Right - 3, area.Bottom - 3), 2, 2, FColor);
}
