#include "TableDrawings.h"

#include "Lettering.h"
#include "Shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor StoneEdge(62, 68, 74);
const QColor Carved(78, 86, 92);
const QColor CarvedLight(214, 220, 224);

// A slab with a round head: straight sides from `bottom` up to the shoulders, then an arch.
QPainterPath Slab(qreal left, qreal right, qreal top, qreal bottom)
{
    const qreal shoulder = top + (right - left) * 0.55;
    QPainterPath p;
    p.moveTo(left, bottom);
    p.lineTo(left, shoulder);
    p.cubicTo(left, top + 20, left + (right - left) * 0.2, top, (left + right) / 2, top);
    p.cubicTo(right - (right - left) * 0.2, top, right, top + 20, right, shoulder);
    p.lineTo(right, bottom);
    p.closeSubpath();
    return p;
}

// Carving: a pale lip below and a dark groove, as light from above would show a cut.
void Carve(QPainter& painter, const QPainterPath& shape, qreal lip)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(CarvedLight);
    painter.drawPath(shape.translated(0, lip));
    painter.setBrush(Carved);
    painter.drawPath(shape);
}

void DrawGround(QPainter& painter)
{
    QRadialGradient turf(QPointF(203, 470), 210);
    turf.setColorAt(0, QColor(92, 150, 60));
    turf.setColorAt(1, QColor(46, 96, 34));
    painter.setPen(Qt::NoPen);
    painter.setBrush(turf);
    painter.drawEllipse(QPointF(203, 466), 200, 24);
}

void DrawGrass(QPainter& painter)
{
    painter.setPen(QPen(QColor(70, 128, 48), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 34; ++i) {
        const qreal x = 30 + i * 10.5 + (i % 3) * 2.5;
        const qreal h = 10 + (i * 7 % 11);
        const qreal lean = (i % 2 == 0 ? 1 : -1) * (2 + i % 4);
        QPainterPath blade(QPointF(x, 462 + (i % 4)));
        blade.quadTo(QPointF(x + lean * 0.3, 462 - h * 0.6), QPointF(x + lean, 462 - h));
        painter.drawPath(blade);
    }
}

void DrawStone(QPainter& painter)
{
    // The stone's thickness shows as a darker side to the right.
    painter.setPen(QPen(StoneEdge, 4));
    painter.setBrush(QColor(102, 110, 116));
    painter.drawPath(Slab(92, 344, 30, 414));

    const QPainterPath face = Slab(70, 326, 26, 416);
    QLinearGradient stone(70, 0, 326, 0);
    stone.setColorAt(0, QColor(184, 190, 194));
    stone.setColorAt(0.6, QColor(158, 166, 171));
    stone.setColorAt(1, QColor(128, 136, 142));
    painter.setBrush(stone);
    painter.drawPath(face);

    painter.setPen(QPen(Carved, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Slab(90, 306, 46, 398));
    painter.setPen(QPen(CarvedLight, 1.5));
    painter.drawPath(Slab(91.5, 304.5, 48.5, 396.5));

    // A crack running down from the right shoulder.
    QPainterPath crack(QPointF(318, 118));
    crack.lineTo(300, 136);
    crack.lineTo(306, 150);
    crack.lineTo(290, 172);
    crack.lineTo(294, 184);
    painter.setPen(QPen(QColor(70, 76, 82), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(crack);
}

void DrawCarving(QPainter& painter)
{
    QPainterPath cross;
    cross.addRect(QRectF(197, 62, 12, 46));
    cross.addRect(QRectF(184, 74, 38, 11));
    cross.setFillRule(Qt::WindingFill);
    Carve(painter, cross, 2);
    Carve(painter, FittedLettering(QStringLiteral("R.I.P."), true, QRectF(118, 122, 170, 44)), 2.5);
}

void DrawPlinth(QPainter& painter)
{
    QLinearGradient plinth(0, 404, 0, 458);
    plinth.setColorAt(0, QColor(150, 156, 160));
    plinth.setColorAt(1, QColor(104, 110, 116));
    painter.setPen(QPen(StoneEdge, 4));
    painter.setBrush(plinth);
    painter.drawRoundedRect(QRectF(46, 404, 314, 54), 6, 6);

    // Moss where rain runs off the stone onto the plinth.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 140, 58, 150));
    for (const QPointF& tuft : {QPointF(80, 406), QPointF(96, 408), QPointF(292, 407), QPointF(306, 409)})
        painter.drawEllipse(tuft, 11, 4.5);
}

} // namespace

void DrawGravestone(QPainter& painter)
{
    // The middle of the stone stays bare: the discard count is written over it.
    DrawGround(painter);
    DrawStone(painter);
    DrawCarving(painter);
    DrawPlinth(painter);
    DrawGrass(painter);
}
