#pragma once

#include <QPainterPath>
#include <QPointF>

#include <vector>

// Outline helpers shared by the card, avatar and table drawings.

// The union of two outlines with their curves kept smooth at any size they are drawn at.
QPainterPath Unite(const QPainterPath& a, const QPainterPath& b);
QPainterPath Subtract(const QPainterPath& a, const QPainterPath& b);
QPainterPath Intersect(const QPainterPath& a, const QPainterPath& b);

// A regular polygon with `corners` corners on a circle of `radius`, the first at `angle`
// degrees (0 points right, 90 down, as y grows downwards).
QPainterPath RegularPolygon(QPointF centre, qreal radius, int corners, qreal angle = -90);

// A star or burst: `points` tips on `outer`, notches on `inner`, the first tip straight up.
QPainterPath Star(QPointF centre, qreal outer, qreal inner, int points);

// A cog wheel with `teeth` square-ish teeth.
QPainterPath Gear(QPointF centre, qreal outer, qreal inner, int teeth);

// A closed outline through the given corners, in order.
QPainterPath Polygon(const std::vector<QPointF>& corners);

QPainterPath Circle(QPointF centre, qreal radius);
QPainterPath RoundedRect(const QRectF& rect, qreal radius);
