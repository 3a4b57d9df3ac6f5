// The avatars that are machines, logos and gadgets.

#include "AvatarParts.h"
#include "Shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

// A blue-grey, not the near-black Dark of the face drawings; each sits in its own anonymous
// namespace, so the two do not clash.
const QColor Dark(38, 50, 56);

} // namespace

void DrawGamer(QPainter& painter)
{
    DrawBadge(painter, RoundedRect(QRectF(1.5, 1.5, 29, 29), 7), QColor(46, 160, 70));
    // Game pad: a body with two grips.
    QPainterPath pad = RoundedRect(QRectF(4, 10, 24, 10.5), 5);
    // Uniting the grips with the body first gives one path, so a single fill and outline cover the
    // whole pad.
    pad = Unite(pad, Circle(QPointF(9, 19.5), 4.3));
    pad = Unite(pad, Circle(QPointF(23, 19.5), 4.3));
    painter.setPen(QPen(QColor(20, 60, 30), 1.0));
    painter.setBrush(QColor(245, 245, 245));
    painter.drawPath(pad);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Dark);
    // The d-pad is a 2.2 by 7.4 bar and a 7.4 by 2.2 bar, both centred on (9.2, 15.5).
    painter.drawRect(QRectF(8.1, 11.8, 2.2, 7.4));
    painter.drawRect(QRectF(5.5, 14.4, 7.4, 2.2));
    painter.setBrush(QColor(229, 57, 53));
    painter.drawEllipse(QPointF(24.2, 14.2), 1.6, 1.6);
    painter.setBrush(QColor(30, 136, 229));
    painter.drawEllipse(QPointF(21.2, 17), 1.6, 1.6);
}

void DrawRobot(QPainter& painter)
{
    const QColor metal(176, 190, 197), edge(55, 71, 79);
    // Antenna and ears come before the head badge, so the head covers the ears' inner parts: the
    // ears span 2 to 5.5 and 26.5 to 30, the head 5 to 27.
    painter.setPen(Stroke(edge, 1.2));
    painter.drawLine(QPointF(16, 8), QPointF(16, 4));
    painter.setPen(QPen(edge, 0.8));
    painter.setBrush(QColor(229, 57, 53));
    painter.drawEllipse(QPointF(16, 3.2), 2.1, 2.1);
    painter.setBrush(metal.darker(115));
    painter.drawRoundedRect(QRectF(2, 13, 3.5, 8), 1, 1);
    painter.drawRoundedRect(QRectF(26.5, 13, 3.5, 8), 1, 1);
    DrawBadge(painter, RoundedRect(QRectF(5, 7.5, 22, 20), 3.5), metal);

    // Eyes that glow, a grille for a mouth.
    for (const qreal x : {11.5, 20.5}) {
        // Pen and brush are set on each pass because the highlight below changes both; the
        // highlight sits 0.9 up and left of each eye's centre.
        painter.setPen(QPen(edge, 1.0));
        painter.setBrush(QColor(0, 229, 255));
        painter.drawEllipse(QPointF(x, 14.5), 3.2, 3.2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(x - 0.9, 13.6), 0.9, 0.9);
    }
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(QColor(69, 90, 100));
    painter.drawRoundedRect(QRectF(10, 20.5, 12, 4), 1, 1);
    painter.setPen(QPen(metal, 0.8));
    // Grille bars fall at x 13, 16 and 19, since 22 fails the test; all lie within the mouth's 10
    // to 22 span and its 20.5 to 24.5 height.
    for (qreal x = 13; x < 22; x += 3)
        painter.drawLine(QPointF(x, 20.8), QPointF(x, 24.2));
}

void DrawWindowsZealot(QPainter& painter)
{
    // Four panes flying like a banner.
    auto wave = [](qreal x, qreal y) { return QPointF(x, y + 2.4 * std::sin((x - 2) / 28 * 3.14159) - (x - 2) * 0.08); };
    // wave shifts y by half a sine period across x 2 to 30, at most 2.4, less a 0.08 slope: at x
    // 16 it adds 2.4 - 1.12 = 1.28, and at x 30 about -2.24. pane follows the top edge left to
    // right and the bottom edge right to left in 0.5 steps, so both edges carry the same wave.
    auto pane = [&](qreal left, qreal top, qreal right, qreal bottom) {
        QPainterPath p;
        p.moveTo(wave(left, top));
        for (qreal x = left; x <= right; x += 0.5)
            p.lineTo(wave(x, top));
        for (qreal x = right; x >= left; x -= 0.5)
            p.lineTo(wave(x, bottom));
        p.closeSubpath();
        return p;
    };
    const QColor blue(0, 120, 215);
    // Each pane is its own badge with its own shading and rim; the top left pane is lightened and
    // the bottom right darkened.
    DrawBadge(painter, pane(2, 4, 15, 15.5), blue.lighter(112));
    DrawBadge(painter, pane(17, 4, 30, 15.5), blue);
    DrawBadge(painter, pane(2, 17.5, 15, 29), blue);
    DrawBadge(painter, pane(17, 17.5, 30, 29), blue.darker(112));
}

void DrawLinuxZealot(QPainter& painter)
{
    DrawBadge(painter, Circle(QPointF(16, 16), 15), QColor(179, 229, 252));
    // A penguin, standing proud.
    const QColor black(30, 30, 34), orange(255, 160, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(orange);
    painter.drawEllipse(QPointF(12, 28.2), 3.6, 1.8);
    painter.drawEllipse(QPointF(20, 28.2), 3.6, 1.8);
    painter.setBrush(black);
    painter.drawEllipse(QPointF(16, 17.5), 8.5, 11);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16, 21), 5.8, 7);
    painter.drawEllipse(QPointF(13.8, 11.5), 2.2, 2.8);
    painter.drawEllipse(QPointF(18.2, 11.5), 2.2, 2.8);
    painter.setBrush(black);
    painter.drawEllipse(QPointF(14.3, 12), 1.0, 1.3);
    painter.drawEllipse(QPointF(17.7, 12), 1.0, 1.3);
    painter.setBrush(orange);
    painter.drawEllipse(QPointF(16, 15.2), 2.8, 1.5);
}

void DrawPushMyButton(QPainter& painter)
{
    const QPainterPath plate = RoundedRect(QRectF(1.5, 1.5, 29, 29), 4);
    DrawBadge(painter, plate, QColor(253, 216, 53));
    // Hazard stripes round the edge: do not press.
    painter.save();
    // The clip leaves only the band between the plate and the inner panel, so the stripes show
    // just on the border.
    painter.setClipPath(Subtract(plate, RoundedRect(QRectF(5.5, 5.5, 21, 21), 2)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(33, 33, 33));
    // d runs from -32 to 28 in steps of 6, giving eleven stripes. Each slopes 45 degrees across
    // the 32-unit grid, so starting left of the grid lets stripes reach the bottom-left corner.
    for (qreal d = -32; d < 32; d += 6) {
        const QPainterPath stripe = Polygon({{d, 0}, {d + 3, 0}, {d + 35, 32}, {d + 32, 32}});
        painter.drawPath(stripe);
    }
    painter.restore();

    painter.setPen(QPen(Qt::black, 0.8));
    painter.setBrush(QColor(55, 71, 79));
    painter.drawRoundedRect(QRectF(5.5, 5.5, 21, 21), 2, 2);
    painter.setBrush(QColor(120, 130, 136));
    painter.drawEllipse(QPointF(16, 17.2), 8.2, 8.2);
    // The gradient centre sits up and left of the dome's centre at (16, 16), so the dome looks lit
    // from the top left.
    QRadialGradient dome(QPointF(14, 13.5), 9);
    dome.setColorAt(0, QColor(255, 120, 110));
    dome.setColorAt(1, QColor(190, 20, 20));
    painter.setBrush(dome);
    painter.drawEllipse(QPointF(16, 16), 6.6, 6.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(QPointF(13.8, 13.3), 2.3, 1.5);
}

void DrawSozzledSurfer(QPainter& painter)
{
    const QPainterPath disc = Circle(QPointF(16, 16), 15);
    DrawBadge(painter, disc, QColor(38, 198, 218));

    painter.save();
    painter.setClipPath(disc);
    // The wave, its crest curling over.
    QPainterPath sea;
    // The sea's lower edges run along x 32 and y 32, outside the disc, so the clip trims them and
    // only the crest keeps the white line.
    sea.moveTo(0, 22);
    sea.cubicTo(8, 17, 14, 26, 22, 20);
    sea.cubicTo(26, 17, 30, 18, 32, 21);
    sea.lineTo(32, 32);
    sea.lineTo(0, 32);
    sea.closeSubpath();
    painter.setPen(Stroke(Qt::white, 1.4));
    painter.setBrush(QColor(2, 119, 189));
    painter.drawPath(sea);
    painter.restore();

    // The board, leaning the wrong way.
    painter.save();
    // Translating first makes the board turn 28 degrees counter-clockwise about (10.5, 14); the
    // stripe from -10 to 10 stays inside its 11.5 half-length.
    painter.translate(10.5, 14);
    painter.rotate(-28);
    painter.setPen(QPen(QColor(120, 70, 0), 0.9));
    painter.setBrush(QColor(255, 202, 40));
    painter.drawEllipse(QPointF(0, 0), 3.4, 11.5);
    painter.setPen(Stroke(QColor(229, 57, 53), 1.1));
    painter.drawLine(QPointF(0, -10), QPointF(0, 10));
    painter.restore();

    // A pint, tipping, with its bubbles going up.
    painter.save();
    // Glass, handle and foam are drawn about (21.5, 15), tilted 16 degrees clockwise.
    painter.translate(21.5, 15);
    painter.rotate(16);
    painter.setPen(QPen(QColor(110, 60, 0), 0.9));
    painter.setBrush(QColor(255, 179, 0));
    painter.drawRoundedRect(QRectF(-4.5, -5, 9, 11.5), 1.2, 1.2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Stroke(QColor(110, 60, 0), 1.5));
    painter.drawRoundedRect(QRectF(4.2, -2.5, 3, 5.5), 1.5, 1.5);
    painter.setPen(QPen(QColor(150, 150, 150), 0.7));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(-2.5, -5.5), 2.4, 2);
    painter.drawEllipse(QPointF(1, -6), 2.8, 2.2);
    painter.drawEllipse(QPointF(3.2, -5), 1.8, 1.7);
    painter.restore();
    // The bubbles come after the restore, so they are drawn in unrotated grid units above the
    // pint.
    painter.setPen(QPen(Qt::white, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(19.5, 5.5), 1.3, 1.3);
    painter.drawEllipse(QPointF(23, 3.8), 0.9, 0.9);
}
