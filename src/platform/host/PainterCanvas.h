#pragma once

#include "platform/ui/Canvas.h"

#include <QImage>

class QPainter;
class TForm;

// The stand-in's canvas on a QPainter. The painter works in logical units (form coordinates);
// the device's pixel ratio is the painter's business, so the same calls give sharp text and
// pictures on a high-density window or image.
class TPainterCanvas : public TCanvas {
public:
    explicit TPainterCanvas(QPainter& APainter);

    void SetMatrix(const TMatrix& AMatrix) override;
    void SetOpacity(float AOpacity) override;
    void FillRect(const TRectF& ARect, float AXRadius, float AYRadius, TAlphaColor AColor) override;
    void DrawRect(const TRectF& ARect, float AXRadius, float AYRadius, TAlphaColor AColor, float AThickness) override;
    void DrawBitmap(const TBitmap& ABitmap, const TRectF& ASrc, const TRectF& ADst, bool AHighSpeed) override;
    void FillText(const TRectF& ARect, const std::string& AText, const TFont& AFont, TAlphaColor AColor,
                  TTextAlign AHorzAlign, TTextAlign AVertAlign, bool AWordWrap) override;

private:
    QPainter& FPainter;
};

// Paints the whole form into a new image of its client size at APixelRatio device pixels per
// unit (the image carries that ratio). Needs no window: tests and thumbnails use it.
QImage PaintFormToImage(TForm& AForm, double APixelRatio = 1.0);
