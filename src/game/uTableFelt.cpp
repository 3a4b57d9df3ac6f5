/*
 * Draws the table felt into a premultiplied ARGB image sized in device pixels. It lays down a
 * green radial gradient centred on the area and stretched to its shape. When fibres are given,
 * they are resampled to the display density and tiled over it as a brush.
 */
#include "uTableFelt.h"

#include <QBrush>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

int DevicePixels(float AUnits, float APixelRatio)
{
    // Rounds up so the image covers the whole area: 100.5 units at ratio 2 is 201 pixels, and
    // 100.3 at 1.5 is ceil(150.45) = 151.
    return static_cast<int>(std::ceil(AUnits * APixelRatio));
}

void DrawLamp(QPainter& APainter, const QRectF& AArea)
{
    QRadialGradient light(QPointF(0, 0), 1.0);
    light.setColorAt(0.0, QColor(46, 133, 70));
    light.setColorAt(0.6, QColor(34, 112, 56));
    light.setColorAt(1.0, QColor(20, 76, 38));
    QBrush brush(light);
    // The gradient is set on a unit circle; the transform moves its centre to the area's and
    // scales the radius to 0.7 of the width and 0.85 of the height, so the side edges sit near
    // 0.71 of it.
    brush.setTransform(QTransform::fromTranslate(AArea.center().x(), AArea.center().y())
                           .scale(AArea.width() * 0.7, AArea.height() * 0.85));
    APainter.fillRect(AArea, brush);
}

// The fibres at the felt's density, one image pixel to a device pixel whatever density the
// picture was read with.
QImage FibresAt(const QImage& AFibres, float AFibresScale, float APixelRatio)
{
    QImage fibres = AFibres;
    if (AFibresScale != APixelRatio) {
        // Fibres read at 2 per unit on a display of 1.5 give factor 0.75: a 200-pixel tile becomes
        // 150.
        const float factor = APixelRatio / AFibresScale;
        fibres = AFibres.scaled(std::max(1, static_cast<int>(std::lround(AFibres.width() * factor))),
                                std::max(1, static_cast<int>(std::lround(AFibres.height() * factor))),
                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    fibres.setDevicePixelRatio(1);
    return fibres;
}

} // namespace

QImage DrawTableFelt(const TSizeF& AArea, float APixelRatio, const QImage& AFibres, float AFibresScale)
{
    const float ratio = APixelRatio > 0 ? APixelRatio : 1;
    // The negated tests also turn away NaN sizes.
    if (!(AArea.Width > 0) || !(AArea.Height > 0))
        return {};
    QImage felt(DevicePixels(AArea.Width, ratio), DevicePixels(AArea.Height, ratio),
                QImage::Format_ARGB32_Premultiplied);
    const QRectF area(felt.rect());
    QPainter painter(&felt);
    DrawLamp(painter, area);
    if (!AFibres.isNull() && AFibresScale > 0)
        painter.fillRect(area, QBrush(FibresAt(AFibres, AFibresScale, ratio)));
    return felt;
}
