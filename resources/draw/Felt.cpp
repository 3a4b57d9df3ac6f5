#include "TableDrawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <random>

namespace {

// A fixed seed: the fibres must come out the same on every run, or each regeneration would
// rewrite the picture for nothing. mt19937's sequence is fixed by the standard; the
// distributions are not, so the numbers are shaped here.
class Fibres {
public:
    qreal Next() { return engine_() / 4294967296.0; }
    qreal Between(qreal low, qreal high) { return low + (high - low) * Next(); }

private:
    std::mt19937 engine_{20240611u};
};

} // namespace

void DrawFeltFibres(QPainter& painter, QSizeF size)
{
    Fibres random;
    const int count = int(size.width() * size.height() / 9);
    painter.setBrush(Qt::NoBrush);
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    for (int i = 0; i < count; ++i) {
        const QPointF start(random.Between(0, size.width()), random.Between(0, size.height()));
        const QPointF bend = start + QPointF(random.Between(-1.2, 1.2), random.Between(-1.2, 1.2));
        const QPointF end = start + QPointF(random.Between(-2.5, 2.5), random.Between(-2.5, 2.5));
        const bool light = random.Next() < 0.5;
        const int alpha = int(random.Between(8, 20));
        painter.setPen(QPen(light ? QColor(190, 255, 200, alpha) : QColor(0, 30, 10, alpha),
                            random.Between(0.5, 1.0), Qt::SolidLine, Qt::RoundCap));
        QPainterPath fibre(start);
        fibre.quadTo(bend, end);
        // The picture is laid edge to edge over the table: a fibre that crosses one edge
        // comes back in at the opposite one, so no seam shows.
        for (const qreal dx : {-size.width(), 0.0, size.width()})
            for (const qreal dy : {-size.height(), 0.0, size.height()})
                painter.drawPath(fibre.translated(dx, dy));
    }
}

void DrawFeltLamp(QPainter& painter, QSizeF size)
{
    // A lamp over the middle of the table, the edges falling off into shade. The picture is
    // stretched over the whole table, so the light is shaped by the table's size.
    const QRectF area(QPointF(0, 0), size);
    QRadialGradient light(QPointF(0, 0), 1.0);
    light.setColorAt(0.0, QColor(46, 133, 70));
    light.setColorAt(0.6, QColor(34, 112, 56));
    light.setColorAt(1.0, QColor(20, 76, 38));
    QBrush brush(light);
    brush.setTransform(QTransform::fromTranslate(area.center().x(), area.center().y())
                           .scale(size.width() * 0.7, size.height() * 0.85));
    painter.fillRect(area, brush);
}
