/*
 * Carries out a form's drawing calls on a QPainter: matrix, opacity, filled and framed rectangles
 * with clamped corner radii, bitmaps and text in the host's font. Each call sets its own pen and
 * brush, so no call depends on what the one before left behind. PaintFormToImage makes a
 * transparent image sized for the pixel ratio and has the form paint itself into it through this
 * canvas.
 */
#include "PainterCanvas.h"

#include "HostFonts.h"
#include "ShownText.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/Form.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

QRectF ToQRect(const TRectF& r)
{
    return QRectF(r.Left, r.Top, r.Width(), r.Height());
}

QColor ToQColor(TAlphaColor c)
{
    return QColor::fromRgba(c);
}

// Leading maps to left and top, and Trailing to right and bottom.
int AlignmentFlags(TTextAlign AHorz, TTextAlign AVert, bool AWordWrap)
{
    int flags = 0;
    switch (AHorz) {
    case TTextAlign::Leading: flags |= Qt::AlignLeft; break;
    case TTextAlign::Center: flags |= Qt::AlignHCenter; break;
    case TTextAlign::Trailing: flags |= Qt::AlignRight; break;
    }
    switch (AVert) {
    case TTextAlign::Leading: flags |= Qt::AlignTop; break;
    case TTextAlign::Center: flags |= Qt::AlignVCenter; break;
    case TTextAlign::Trailing: flags |= Qt::AlignBottom; break;
    }
    if (AWordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// A radius larger than half a side would bend the corners into each other.
void ClampRadii(const QRectF& r, float& AXRadius, float& AYRadius)
{
    AXRadius = std::clamp(AXRadius, 0.0f, static_cast<float>(r.width() / 2));
    AYRadius = std::clamp(AYRadius, 0.0f, static_cast<float>(r.height() / 2));
}

} // namespace

TPainterCanvas::TPainterCanvas(QPainter& APainter) : FPainter(APainter)
{
    FPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

void TPainterCanvas::SetMatrix(const TMatrix& AMatrix)
{
    // QTransform takes the matrix row by row; M31 and M32 are the translation.
    FPainter.setWorldTransform(QTransform(AMatrix.M11, AMatrix.M12, AMatrix.M21, AMatrix.M22, AMatrix.M31, AMatrix.M32));
}

void TPainterCanvas::SetOpacity(float AOpacity)
{
    FPainter.setOpacity(std::clamp(AOpacity, 0.0f, 1.0f));
}

void TPainterCanvas::FillRect(const TRectF& ARect, float AXRadius, float AYRadius, TAlphaColor AColor)
{
    if (ARect.IsEmpty())
        return;
    const QRectF r = ToQRect(ARect);
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(ToQColor(AColor));
    ClampRadii(r, AXRadius, AYRadius);
    // Both radii must be above zero for a rounded corner; one zero draws square corners.
    if (AXRadius > 0 && AYRadius > 0)
        FPainter.drawRoundedRect(r, AXRadius, AYRadius, Qt::AbsoluteSize);
    else
        FPainter.drawRect(r);
}

void TPainterCanvas::DrawRect(const TRectF& ARect, float AXRadius, float AYRadius, TAlphaColor AColor, float AThickness)
{
    // The negated test also turns away a NaN thickness.
    if (ARect.IsEmpty() || !(AThickness > 0))
        return;
    // The line runs along the inside of the edge, so a frame never spills over its neighbours.
    const float thickness = std::min({AThickness, ARect.Width(), ARect.Height()});
    const float half = thickness / 2;
    const QRectF r = ToQRect(ARect).adjusted(half, half, -half, -half);
    QPen pen(ToQColor(AColor), thickness);
    pen.setJoinStyle(Qt::MiterJoin);
    FPainter.setPen(pen);
    FPainter.setBrush(Qt::NoBrush);
    // The pen's centre line runs half a thickness inside, so its radius shrinks by as much:
    // thickness 4 and radius 10 put the centre line at radius 8, and the outer edge stays at 10.
    float xr = AXRadius - half, yr = AYRadius - half;
    ClampRadii(r, xr, yr);
    if (xr > 0 && yr > 0)
        FPainter.drawRoundedRect(r, xr, yr, Qt::AbsoluteSize);
    else
        FPainter.drawRect(r);
}

void TPainterCanvas::DrawBitmap(const TBitmap& ABitmap, const TRectF& ASrc, const TRectF& ADst, bool AHighSpeed)
{
    if (ABitmap.IsEmpty() || ASrc.IsEmpty() || ADst.IsEmpty())
        return;
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, !AHighSpeed);
    FPainter.drawImage(ToQRect(ADst), ABitmap.Image(), ToQRect(ASrc));
    // Smooth scaling goes back on, as the constructor set it.
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void TPainterCanvas::FillText(const TRectF& ARect, const std::string& AText, const TFont& AFont, TAlphaColor AColor,
                              TTextAlign AHorzAlign, TTextAlign AVertAlign, bool AWordWrap)
{
    if (AText.empty() || ARect.IsEmpty())
        return;
    // A painter with no device falls back to 96 dots per inch.
    FPainter.setFont(HostFonts::ToQFont(AFont, FPainter.device() ? FPainter.device()->logicalDpiY() : 96));
    FPainter.setPen(ToQColor(AColor));
    FPainter.setBrush(Qt::NoBrush);
    // Text stays inside its control's box, as a label's text does.
    FPainter.save();
    FPainter.setClipRect(ToQRect(ARect), Qt::IntersectClip);
    FPainter.drawText(ToQRect(ARect), AlignmentFlags(AHorzAlign, AVertAlign, AWordWrap), ToShownQString(AText));
    FPainter.restore();
}

QImage PaintFormToImage(TForm& AForm, double APixelRatio)
{
    const double ratio = APixelRatio > 0 ? APixelRatio : 1.0;
    // A client width of 200.5 at ratio 1.5 gives 300.75, rounded up to 301; the minimum of 1 keeps
    // an empty form from giving a null image.
    const int width = std::max(1, static_cast<int>(std::ceil(AForm.ClientWidth() * ratio)));
    const int height = std::max(1, static_cast<int>(std::ceil(AForm.ClientHeight() * ratio)));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage's pixels are not set, so it is cleared to transparent before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    TPainterCanvas canvas(painter);
    AForm.PaintTo(canvas);
    return image;
}
