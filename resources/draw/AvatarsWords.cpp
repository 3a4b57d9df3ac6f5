// The avatars about talking and posting.

#include "AvatarParts.h"
#include "Lettering.h"
#include "Shapes.h"

#include <QPainter>

namespace {

// A rounded speech bubble with its tail running from `tailRoot` to `tailTip`.
QPainterPath Bubble(const QRectF& body, qreal radius, QPointF tailRoot, QPointF tailTip, qreal tailWidth)
{
    // `half` offsets the tail's base by half its width on each side of `tailRoot`, while the tip
    // stays a single point. For example, width 4 gives a base from x-2 to x+2.
    const QPointF half(tailWidth / 2, 0);
    // Both bubbles' tail roots lie inside their bodies (y 13 against a bottom of 15, and 24
    // against 25.5), so the triangle's base is hidden in the united outline.
    return Unite(RoundedRect(body, radius), Polygon({tailRoot - half, tailTip, tailRoot + half}));
}

} // namespace

// The back bubble is drawn first, so the larger front bubble covers its lower left. Pen and brush
// are set again after each DrawBadge rather than relying on what it leaves.
void DrawRumorJunkie(QPainter& painter)
{
    // Two bubbles talking over each other: the one at the back passes it on.
    DrawBadge(painter, Bubble(QRectF(12.5, 2, 18.5, 13), 5, QPointF(25, 13), QPointF(28.5, 18.5), 4), QColor(186, 150, 222));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(FittedLettering(QStringLiteral("!"), true, QRectF(18.5, 4.5, 6, 7.5)));

    DrawBadge(painter, Bubble(QRectF(1, 10, 22, 15.5), 6, QPointF(7, 24), QPointF(3.5, 30.5), 5), QColor(142, 36, 170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The three dots are 5.5 apart. The middle one sits at the body's centre x (1 + 22/2 = 12),
    // and y 17.8 is close to its centre y of 17.75.
    for (const qreal x : {6.5, 12.0, 17.5})
        painter.drawEllipse(QPointF(x, 17.8), 2.1, 2.1);
}

void DrawAllCaps(QPainter& painter)
{
    DrawBadge(painter, Star(QPointF(16, 16), 15.5, 11.2, 12), QColor(229, 40, 40));
    // The path is built once and drawn twice.
    const QPainterPath shout = FittedLettering(QStringLiteral("A!!"), true, QRectF(6.5, 10.5, 19, 11));
    // The dark 1.4 pen is stroked first; the white fill drawn next covers its inner half, so only
    // a 0.7 rim shows outside the letters.
    painter.setPen(Stroke(QColor(120, 0, 0), 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shout);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(shout);
}

// Each sheet sits 3 left and 3 lower than the one behind it, and the back sheets are darkened more
// the farther back they are.
void DrawPostPadder(QPainter& painter)
{
    // A pile of posts, each saying little, and the count going up.
    const QColor paper(255, 250, 235), edge(120, 88, 60), ink(176, 150, 120);
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(paper.darker(112));
    painter.drawRect(QRectF(10.5, 1.5, 17, 21));
    painter.setBrush(paper.darker(105));
    painter.drawRect(QRectF(7.5, 4.5, 17, 21));
    painter.setBrush(paper);
    painter.drawRect(QRectF(4.5, 7.5, 17, 22));
    painter.setPen(Stroke(ink, 1.3));
    for (int line = 0; line < 6; ++line) {
        // Six lines run from y 11.5 to 27.5 and end inside the front sheet, which reaches 29.5.
        // Even lines end at 19 and odd ones at 16, giving ragged text.
        const qreal y = 11.5 + line * 3.2;
        painter.drawLine(QPointF(7, y), QPointF(line % 2 == 0 ? 19 : 16, y));
    }
    // The badge is drawn after the lines, so it covers the pile's lower right corner.
    DrawBadge(painter, Circle(QPointF(24, 24), 7), QColor(245, 124, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(FittedLettering(QStringLiteral("+1"), true, QRectF(19.5, 21, 9, 6)));
}

void DrawNoDissent(QPainter& painter)
{
    DrawBadge(painter, RegularPolygon(QPointF(16, 16), 15.5, 8, -90 + 22.5), QColor(150, 32, 48));
    // Lips zipped shut.
    QPainterPath lips;
    lips.moveTo(5, 16);
    // Two humps meet at a dip at (16, 12.5) to form the upper lip. The third curve makes the lower
    // lip and returns to (5, 16).
    lips.cubicTo(8, 10.5, 13, 10.5, 16, 12.5);
    lips.cubicTo(19, 10.5, 24, 10.5, 27, 16);
    lips.cubicTo(23, 22.5, 9, 22.5, 5, 16);
    lips.closeSubpath();
    painter.setPen(QPen(QColor(90, 10, 22), 1.0));
    painter.setBrush(QColor(255, 205, 210));
    painter.drawPath(lips);
    painter.setPen(Stroke(QColor(60, 60, 66), 1.4));
    painter.drawLine(QPointF(6.5, 16), QPointF(25.5, 16));
    painter.setPen(Stroke(QColor(60, 60, 66), 0.9));
    // A step of 2 is exact in binary, so x reaches 24 exactly and nine teeth are drawn, each 1.4
    // above and below the zip line.
    for (qreal x = 8; x <= 24; x += 2)
        painter.drawLine(QPointF(x, 14.6), QPointF(x, 17.4));
    painter.setPen(QPen(QColor(60, 60, 66), 0.8));
    painter.setBrush(QColor(200, 204, 210));
    // The pull tab hangs from the zip line at its right end, from y 16 to 22.5.
    painter.drawRoundedRect(QRectF(23.5, 16, 3.5, 6.5), 1.2, 1.2);
}

void DrawSpeaksInTongues(QPainter& painter)
{
    DrawBadge(painter, RegularPolygon(QPointF(16, 16), 15.8, 6, -90), QColor(57, 73, 171));
    painter.setPen(QPen(QColor(30, 36, 100), 1.0));
    painter.setBrush(Qt::white);
    // The tail's base at y 20 lies inside the body, which ends at 21.5, so no seam shows at the
    // join.
    painter.drawPath(Unite(RoundedRect(QRectF(5, 8, 22, 13.5), 6), Polygon({{10, 20}, {8, 26}, {15, 20}})));
    // Words from no language anyone at the table speaks.
    painter.setPen(Qt::NoPen);
    // The letters are filled in the badge colour, so they read as cut into the white bubble.
    painter.setBrush(QColor(57, 73, 171));
    painter.drawPath(FittedLettering(QStringLiteral("ξж?"), true, QRectF(7.5, 11, 17, 7.5)));
}

void DrawReferee(QPainter& painter)
{
    const QPainterPath shirt = RoundedRect(QRectF(1.5, 1.5, 29, 29), 6);
    // The clip is confined to the stripes by save/restore; without restore, the outline and the
    // cards would also be clipped to the shirt.
    painter.save();
    painter.setClipPath(shirt);
    painter.fillRect(QRectF(0, 0, 32, 32), Qt::white);
    // Black stripes 4 wide start at x 2, 10, 18 and 26, leaving white gaps of 4; the last one ends
    // at 30, inside the shirt's edge at 30.5.
    for (qreal x = 2; x < 32; x += 8)
        painter.fillRect(QRectF(x, 0, 4, 32), QColor(30, 30, 30));
    painter.restore();
    painter.setPen(QPen(QColor(20, 20, 20), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shirt);

    // The cards a referee shows: red behind, yellow held up in front.
    auto card = [&](QPointF centre, qreal angle, const QColor& colour) {
        painter.save();
        painter.translate(centre);
        // Translating before rotating turns each card about its own centre, because the rectangle
        // is centred on the origin.
        painter.rotate(angle);
        painter.setPen(QPen(QColor(40, 30, 10), 1.0));
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(-5.5, -8, 11, 16), 1.5, 1.5);
        painter.restore();
    };
    card(QPointF(19.5, 15), 14, QColor(229, 40, 40));
    // The yellow card is drawn second, so it overlaps the red one.
    card(QPointF(13, 17), -12, QColor(255, 214, 0));
}
