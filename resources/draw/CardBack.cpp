/*
 * Draws a card back scaled to any card rectangle. DrawCardBack takes one unit from the card's
 * width, then paints in order: the white rounded card, a red radial-gradient field, the diagonal
 * trellis clipped to that field, a cream frame, and the medallion. Later layers cover earlier
 * ones. Every length is a multiple of the unit, so the pattern keeps its proportions. The painter
 * is saved on entry and restored on exit, so the caller's pen, brush and clip come back unchanged.
 */
#include "CardBack.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

#include "Shapes.h"
#include "Suits.h"

namespace {

const QColor BackRed(150, 22, 40);
const QColor BackRedDeep(104, 12, 26);
const QColor Trellis(214, 92, 104);
const QColor Cream(250, 240, 214);

// Diagonal lines through the centre both ways, so the pattern is symmetric on the card.
void DrawTrellis(QPainter& painter, const QRectF& area, qreal unit)
{
    // Parallel lines are `step` (9 units) apart. `reach` lines on each side of the centre reach
    // past any corner; for example a 140x180 field at unit 1 gives ceil(320/9) = 36.
    const qreal step = unit * 9;
    const QPointF c = area.center();
    const int reach = int(std::ceil((area.width() + area.height()) / step));
    painter.setPen(QPen(Trellis, unit * 0.7));
    for (int k = -reach; k <= reach; ++k) {
        const qreal x = c.x() + k * step;
        // `up` is negative and `down` positive, so the first line meets the top at x+up and the
        // bottom at x+down, a 45° slope. The second line mirrors it. For k = 0 both pass through
        // the centre, which keeps the pattern symmetric.
        const qreal up = area.top() - c.y(), down = area.bottom() - c.y();
        painter.drawLine(QPointF(x + up, area.top()), QPointF(x + down, area.bottom()));
        painter.drawLine(QPointF(x - up, area.top()), QPointF(x - down, area.bottom()));
    }
    // A dot on every crossing gives the trellis the look of a printed back, not of graph paper.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Trellis);
    for (int i = -reach; i <= reach; ++i) {
        for (int j = -reach; j <= reach; ++j) {
            // Crossings sit at half-step offsets (i, j) with i+j even; odd sums fall between the
            // lines. The test stays correct for negatives, where % gives -1.
            if ((i + j) % 2 != 0)
                continue;
            const QPointF crossing = c + QPointF(i * step / 2, j * step / 2);
            // Only crossings within one step of the field are drawn; the caller's clip trims
            // whatever overhangs.
            if (area.adjusted(-step, -step, step, step).contains(crossing))
                painter.drawEllipse(crossing, unit * 1.1, unit * 1.1);
        }
    }
}

void DrawMedallion(QPainter& painter, QPointF centre, qreal unit)
{
    // The oval is 60 by 76 units, and its inner ring sits 3.5 units inside.
    const qreal rx = unit * 30, ry = unit * 38;
    painter.setPen(QPen(Cream, unit * 1.6));
    painter.setBrush(BackRedDeep);
    painter.drawEllipse(centre, rx, ry);
    painter.setPen(QPen(Cream, unit * 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, rx - unit * 3.5, ry - unit * 3.5);

    // The four suits round a diamond, the deck's own emblem.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Cream);
    // Spades and diamonds sit 1.25 times farther out (15 units) than hearts and clubs (12), to
    // suit the tall oval.
    const qreal d = unit * 12, size = unit * 13;
    painter.drawPath(PlacedSuit(Suit::Spades, centre + QPointF(0, -d * 1.25), size));
    painter.drawPath(PlacedSuit(Suit::Hearts, centre + QPointF(d, 0), size));
    painter.drawPath(PlacedSuit(Suit::Clubs, centre + QPointF(-d, 0), size));
    painter.drawPath(PlacedSuit(Suit::Diamonds, centre + QPointF(0, d * 1.25), size));
}

} // namespace

void DrawCardBack(QPainter& painter, const QRectF& card)
{
    // Every length is in hundred-sixtieths of the card's width, the deck picture's pixels.
    const qreal unit = card.width() / 160;
    painter.save();

    painter.setPen(QPen(QColor(120, 120, 120), unit * 1.2));
    painter.setBrush(Qt::white);
    // The 0.6-unit inset is half the 1.2-unit pen, so the whole stroke stays inside `card`.
    const QRectF outline = card.adjusted(unit * 0.6, unit * 0.6, -unit * 0.6, -unit * 0.6);
    painter.drawRoundedRect(outline, unit * 11, unit * 11);

    const QRectF field = card.adjusted(unit * 10, unit * 10, -unit * 10, -unit * 10);
    QRadialGradient glow(field.center(), field.height() * 0.7);
    glow.setColorAt(0, BackRed);
    glow.setColorAt(1, BackRedDeep);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawRoundedRect(field, unit * 5, unit * 5);

    // This inner save limits the clip to the trellis, so the frame and medallion are not cut at
    // the field's rounded edge.
    painter.save();
    painter.setClipPath(RoundedRect(field, unit * 5));
    DrawTrellis(painter, field, unit);
    painter.restore();

    painter.setPen(QPen(Cream, unit * 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(field.adjusted(unit * 4, unit * 4, -unit * 4, -unit * 4), unit * 3, unit * 3);

    DrawMedallion(painter, field.center(), unit);
    painter.restore();
}
