#include "TableDrawings.h"

#include "PlacedCards.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The knife lies along its own x axis: the butt of the handle at 0, the tip at BladeTip.
constexpr qreal HandleEnd = 70;
constexpr qreal BolsterEnd = 80;
constexpr qreal BladeTip = 238;
// Where the blade goes into the card; from here on it is behind the card.
constexpr qreal Slit = 136;

const QColor Outline(40, 44, 50);

void DrawBlade(QPainter& painter)
{
    QPainterPath blade;
    blade.moveTo(BolsterEnd, -10);
    blade.lineTo(BladeTip - 44, -10);
    blade.quadTo(BladeTip - 12, -8, BladeTip, 1);
    blade.quadTo(BladeTip - 56, 14, BolsterEnd, 13);
    blade.closeSubpath();
    QLinearGradient steel(0, -10, 0, 13);
    steel.setColorAt(0, QColor(238, 242, 246));
    steel.setColorAt(0.55, QColor(196, 204, 212));
    steel.setColorAt(1, QColor(140, 150, 160));
    painter.setPen(QPen(Outline, 1.6));
    painter.setBrush(steel);
    painter.drawPath(blade);
    painter.setPen(QPen(QColor(255, 255, 255, 180), 1.2));
    painter.drawLine(QPointF(BolsterEnd + 4, -5), QPointF(BladeTip - 48, -5));
}

void DrawHandle(QPainter& painter)
{
    QLinearGradient wood(0, -11, 0, 11);
    wood.setColorAt(0, QColor(128, 78, 40));
    wood.setColorAt(1, QColor(70, 38, 16));
    painter.setPen(QPen(Outline, 1.6));
    painter.setBrush(wood);
    painter.drawRoundedRect(QRectF(0, -11, HandleEnd + 2, 22), 9, 9);
    painter.setBrush(QColor(226, 210, 170));
    painter.setPen(QPen(Outline, 0.8));
    for (const qreal x : {18.0, 36.0, 54.0})
        painter.drawEllipse(QPointF(x, 0), 3, 3);

    QLinearGradient metal(0, -15, 0, 15);
    metal.setColorAt(0, QColor(225, 228, 232));
    metal.setColorAt(1, QColor(130, 136, 144));
    painter.setPen(QPen(Outline, 1.6));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(HandleEnd, -15, BolsterEnd - HandleEnd, 30), 2.5, 2.5);
}

} // namespace

void DrawKill(QPainter& painter)
{
    // The knife comes from the upper right and drives down through the card to the lower left.
    const QPointF butt(242, 24);
    const qreal angle = 148;

    painter.save();
    painter.translate(butt);
    painter.rotate(angle);
    DrawBlade(painter);
    painter.restore();

    DrawFaceAt(painter, Suit::Hearts, 1, QPointF(118, 101), 100, -10);

    painter.save();
    painter.translate(butt);
    painter.rotate(angle);
    painter.save();
    painter.setClipRect(QRectF(-20, -40, Slit + 20, 80));
    DrawBlade(painter);
    painter.restore();
    // The cut in the card where the blade enters, a little wider than the blade.
    painter.setPen(QPen(QColor(30, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(Slit, -13), QPointF(Slit, 15));
    DrawHandle(painter);
    painter.restore();
}
