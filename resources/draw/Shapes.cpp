/*
 * Builds the outline paths the drawings share. The set operations all go through Combine, which
 * enlarges both paths a thousandfold, applies the Qt operation and shrinks the result back. The
 * polygon shapes compute their corners on circles with OnCircle and hand them to Polygon, which
 * joins and closes them in order. Circle and RoundedRect wrap the matching QPainterPath calls.
 */
#include "Shapes.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace {

// Qt flattens curves into segments of a fixed absolute size when it combines outlines, which
// shows as facets on small shapes drawn large; combining at a thousand times keeps them round.
constexpr qreal Grow = 1000;

template <typename Op>
QPainterPath Combine(const QPainterPath& a, const QPainterPath& b, Op op)
{
    const QTransform up = QTransform::fromScale(Grow, Grow);
    const QTransform down = QTransform::fromScale(1 / Grow, 1 / Grow);
    // Scaling by 1000 and back by 1/1000 leaves coordinates as they were up to rounding, but
    // curves are flattened into segments a thousandth of their usual size in the original units.
    return down.map(op(up.map(a), up.map(b)));
}

QPointF OnCircle(QPointF centre, qreal radius, qreal degrees)
{
    // Angles are in degrees with y pointing down: OnCircle((0,0), 10, 90) gives (0, 10), below the
    // centre, up to rounding.
    const qreal r = degrees * std::numbers::pi / 180;
    return centre + QPointF(radius * std::cos(r), radius * std::sin(r));
}

} // namespace

QPainterPath Unite(const QPainterPath& a, const QPainterPath& b)
{
    return Combine(a, b, [](const QPainterPath& x, const QPainterPath& y) { return x.united(y); });
}

QPainterPath Subtract(const QPainterPath& a, const QPainterPath& b)
{
    return Combine(a, b, [](const QPainterPath& x, const QPainterPath& y) { return x.subtracted(y); });
}

QPainterPath Intersect(const QPainterPath& a, const QPainterPath& b)
{
    return Combine(a, b, [](const QPainterPath& x, const QPainterPath& y) { return x.intersected(y); });
}

QPainterPath Polygon(const std::vector<QPointF>& corners)
{
    QPainterPath p;
    // An empty list gives an empty path; a single corner gives a closed path through just that
    // point.
    if (corners.empty())
        return p;
    p.moveTo(corners.front());
    for (std::size_t i = 1; i < corners.size(); ++i)
        p.lineTo(corners[i]);
    p.closeSubpath();
    return p;
}

QPainterPath RegularPolygon(QPointF centre, qreal radius, int corners, qreal angle)
{
    std::vector<QPointF> points;
    for (int i = 0; i < corners; ++i)
        points.push_back(OnCircle(centre, radius, angle + 360.0 * i / corners));
    return Polygon(points);
}

QPainterPath Star(QPointF centre, qreal outer, qreal inner, int points)
{
    std::vector<QPointF> corners;
    for (int i = 0; i < points * 2; ++i)
        corners.push_back(OnCircle(centre, i % 2 == 0 ? outer : inner, -90 + 180.0 * i / points));
    return Polygon(corners);
}

QPainterPath Gear(QPointF centre, qreal outer, qreal inner, int teeth)
{
    std::vector<QPointF> corners;
    const qreal step = 360.0 / teeth;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = -90 + step * i;
        // A tooth is a little narrower at its top than at its root.
        corners.push_back(OnCircle(centre, inner, a - step * 0.3));
        corners.push_back(OnCircle(centre, outer, a - step * 0.2));
        corners.push_back(OnCircle(centre, outer, a + step * 0.2));
        corners.push_back(OnCircle(centre, inner, a + step * 0.3));
    }
    return Polygon(corners);
}

QPainterPath Circle(QPointF centre, qreal radius)
{
    QPainterPath p;
    p.addEllipse(centre, radius, radius);
    return p;
}

QPainterPath RoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath p;
    p.addRoundedRect(rect, radius, radius);
    return p;
}
