/*
 * Paints the server picture: a monitor showing a signal mark, then three cards fanned from a pivot
 * below its right corner. DrawMonitor layers the stand, body, glass, glare, arcs and a small
 * light, each over the one before. DrawServer rotates the painter about a shared pivot for each
 * card and lays it with DrawFaceAt. It restores the painter after each card, so the turns do not
 * add up.
 */
#include "TableDrawings.h"

#include "PlacedCards.h"
#include "Shapes.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

void DrawMonitor(QPainter& painter)
{
    // Stand first, so the body covers its top.
    QLinearGradient metal(0, 84, 0, 112);
    metal.setColorAt(0, QColor(120, 132, 140));
    metal.setColorAt(1, QColor(70, 80, 88));
    painter.setPen(QPen(QColor(40, 46, 52), 1.2));
    painter.setBrush(metal);
    const QPainterPath neck = Polygon({{48, 80}, {60, 80}, {63, 104}, {45, 104}});
    painter.drawPath(neck);
    // The foot's top at y = 102 overlaps the neck's bottom at 104, so the two meet without a gap.
    painter.drawRoundedRect(QRectF(28, 102, 52, 9), 4, 4);

    painter.setBrush(QColor(48, 56, 64));
    // The body spans y = 12 to 84, covering the neck's top at 80.
    painter.drawRoundedRect(QRectF(6, 12, 96, 72), 7, 7);

    QLinearGradient glass(0, 18, 0, 76);
    glass.setColorAt(0, QColor(66, 165, 245));
    glass.setColorAt(1, QColor(21, 74, 160));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glass);
    painter.drawRoundedRect(QRectF(12, 18, 84, 58), 3, 3);

    // A glare across the top of the glass.
    const QPainterPath glare = Polygon({{12, 18}, {70, 18}, {40, 50}, {12, 50}});
    painter.setBrush(QColor(255, 255, 255, 28));
    painter.drawPath(glare);

    // The signal the server sends out to the players' tables.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 3.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF source(34, 62);
    for (int ring = 1; ring <= 3; ++ring) {
        const qreal r = ring * 10.0;
        // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Each ring spans 50 degrees starting at 20, so the arcs of radius 10, 20 and 30 open up
        // and to the right of the source.
        painter.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), 20 * 16, 50 * 16);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(source, 3.5, 3.5);

    painter.setBrush(QColor(120, 230, 120));
    painter.drawEllipse(QPointF(94, 80), 1.6, 1.6);
}

} // namespace

void DrawServer(QPainter& painter)
{
    DrawMonitor(painter);
    // The hand of cards the server deals, fanned in front of the screen's corner.
    const QPointF pivot(96, 150);
    struct Held { Suit suit; int rank; qreal angle; };
    for (const Held& card : {Held{Suit::Clubs, 13, -22}, Held{Suit::Hearts, 1, -4}, Held{Suit::Spades, 1, 14}}) {
        painter.save();
        painter.translate(pivot);
        painter.rotate(card.angle);
        // Each card is 36 units wide and centred 62 units from the pivot along the turned upward
        // direction, so the angles -22, -4 and 14 spread the three cards around the pivot.
        DrawFaceAt(painter, card.suit, card.rank, QPointF(0, -62), 36);
        painter.restore();
    }
}
