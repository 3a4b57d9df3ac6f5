// The avatars that are people, or at least have faces.

#include "AvatarParts.h"
#include "Shapes.h"
#include "Suits.h"

#include <QPainter>

namespace {

// Colours shared by the face drawings; Dark is the near-black of clothes, shades and hats.
const QColor Skin(241, 196, 140);
const QColor SkinEdge(150, 100, 60);
const QColor Dark(33, 33, 33);

// An open quadratic curve from `from` to `to`, bent toward `control`; each use below sets
// Qt::NoBrush first, so it is stroked as a feature line and not filled.
QPainterPath Arc(QPointF from, QPointF control, QPointF to)
{
    QPainterPath p(from);
    p.quadTo(control, to);
    return p;
}

} // namespace

void DrawBeatnik(QPainter& painter)
{
    // The same disc is the badge and, after the save below, the clip, so shoulders and face are
    // cut off at the badge's edge.
    const QPainterPath disc = Circle(QPointF(16, 16), 15);
    DrawBadge(painter, disc, QColor(239, 138, 23));

    painter.save();
    painter.setClipPath(disc);
    // Black turtleneck.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Dark);
    // Centred at y 33, below the 32-unit grid, so only the top of this ellipse shows inside the
    // clip, as shoulders.
    painter.drawEllipse(QPointF(16, 33), 11, 8);
    painter.setPen(QPen(SkinEdge, 0.8));
    painter.setBrush(Skin);
    painter.drawEllipse(QPointF(16, 17.5), 7, 8.2);
    painter.restore();

    // Beret, worn at an angle, with its little stalk.
    painter.save();
    // Translating first makes (15, 9.5) the origin, so the -12 degree turn tilts the beret about
    // its own centre; with y pointing down, a negative angle turns counter-clockwise.
    painter.translate(15, 9.5);
    painter.rotate(-12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Dark);
    painter.drawEllipse(QPointF(0, 0), 10, 3.8);
    // The stalk spans y -5.5 to -2.5 and the beret's top lies at -3.8, so the two overlap and read
    // as one piece.
    painter.drawRect(QRectF(-0.8, -5.5, 1.6, 3));
    painter.restore();

    // Shades and a goatee.
    painter.setBrush(Dark);
    // The pen here is the rim pen DrawBadge set, since both restores above return to it, so the
    // lenses get a dark orange outline.
    painter.drawRoundedRect(QRectF(9.3, 14.5, 6, 3.6), 1.3, 1.3);
    painter.drawRoundedRect(QRectF(16.7, 14.5, 6, 3.6), 1.3, 1.3);
    painter.setPen(Stroke(Dark, 0.9));
    // The bridge from x 15 to 17 overlaps both lenses, whose inner edges are at 15.3 and 16.7.
    painter.drawLine(QPointF(15, 15.5), QPointF(17, 15.5));
    painter.setPen(Stroke(QColor(120, 60, 40), 0.9));
    painter.drawLine(QPointF(14.2, 21.3), QPointF(17.8, 21.3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 36, 20));
    const QPainterPath goatee = Polygon({{14.3, 23}, {17.7, 23}, {16, 27}});
    painter.drawPath(goatee);
}

void DrawTechSupport(QPainter& painter)
{
    DrawBadge(painter, Gear(QPointF(16, 16), 15.6, 12.8, 10), QColor(30, 120, 210));
    const QPainterPath hub = Circle(QPointF(16, 16), 11.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(16, 74, 140));
    painter.drawPath(hub);

    painter.save();
    // The clip keeps the white shoulders, which would reach down to y 35.5, inside the hub.
    painter.setClipPath(hub);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16, 28.5), 9, 7);
    painter.restore();
    painter.drawEllipse(QPointF(16, 14), 5, 5.4);

    // Headset: band over the head, cups at the ears, a boom to the mouth.
    const QColor set(255, 193, 7);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Stroke(set, 1.4));
    // Angles are in sixteenths of a degree: the band starts at 20 degrees and sweeps 140
    // counter-clockwise, over the top of a box centred on (16, 13.4).
    painter.drawArc(QRectF(9.8, 7.2, 12.4, 12.4), 20 * 16, 140 * 16);
    // The boom curves from beside the left cup down to (14.5, 20), where the mouthpiece is drawn
    // last.
    painter.drawPath(Arc(QPointF(10.5, 16), QPointF(11, 20.5), QPointF(14.5, 20)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(set);
    // The cups mirror about x 16: 8.6 to 11.8 on the left, 20.2 to 23.4 on the right.
    painter.drawRoundedRect(QRectF(8.6, 12, 3.2, 5.2), 1.2, 1.2);
    painter.drawRoundedRect(QRectF(20.2, 12, 3.2, 5.2), 1.2, 1.2);
    painter.drawEllipse(QPointF(15, 20), 1.4, 1.2);
}

void DrawForumFlirt(QPainter& painter)
{
    DrawBadge(painter, PlacedSuit(Suit::Hearts, QPointF(16, 16.5), 29), QColor(236, 64, 122));
    // A wink and a grin.
    const QColor feature(90, 10, 40);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Stroke(feature, 1.5));
    // An upward-bent arc for the winking left eye; the open right eye is the filled ellipse below.
    painter.drawPath(Arc(QPointF(8.5, 12.5), QPointF(11, 10.5), QPointF(13.5, 12.5)));
    painter.drawPath(Arc(QPointF(10.5, 17), QPointF(16, 22.5), QPointF(21.5, 17)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(feature);
    painter.drawEllipse(QPointF(21, 12), 1.8, 2.2);
    painter.setBrush(QColor(255, 170, 200, 200));
    painter.drawEllipse(QPointF(7.5, 16.5), 2.2, 1.4);
    painter.drawEllipse(QPointF(24.5, 16.5), 2.2, 1.4);
}

void DrawRingmaster(QPainter& painter)
{
    DrawBadge(painter, Circle(QPointF(16, 16), 15), QColor(198, 40, 40));
    painter.setBrush(Qt::NoBrush);
    // With no brush, the gold ring 12.6 from the centre sits inside the 15-unit badge and the red
    // shows through it.
    painter.setPen(QPen(QColor(255, 202, 40), 1.6));
    painter.drawEllipse(QPointF(16, 16), 12.6, 12.6);

    // Top hat with a gold band.
    painter.setPen(QPen(Qt::black, 0.6));
    painter.setBrush(Dark);
    // The crown is 12 units wide at the top and 10 at its base on y 18; the brim drawn next covers
    // that base edge.
    const QPainterPath crown = Polygon({{10, 5.5}, {22, 5.5}, {21, 18}, {11, 18}});
    painter.drawPath(crown);
    painter.drawEllipse(QPointF(16, 18.3), 10, 2.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 202, 40));
    // From 10.85 to 21.15 the band stays about within the crown's sloping sides at that height.
    painter.drawRect(QRectF(10.85, 14.2, 10.3, 2.2));

    // A waxed moustache, curled at both ends.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Stroke(Dark, 1.7));
    QPainterPath moustache(QPointF(16, 23.3));
    moustache.cubicTo(13, 21.5, 10, 25.5, 8, 23.5);
    moustache.cubicTo(7, 22.5, 8, 21.3, 9, 22);
    // moveTo starts a second subpath at the same centre point, so the mirrored right half is not
    // joined to the left curl's end by a line.
    moustache.moveTo(16, 23.3);
    moustache.cubicTo(19, 21.5, 22, 25.5, 24, 23.5);
    moustache.cubicTo(25, 22.5, 24, 21.3, 23, 22);
    painter.drawPath(moustache);
}

void DrawRayOfSunshine(QPainter& painter)
{
    DrawBadge(painter, Star(QPointF(16, 16), 15.7, 11.3, 12), QColor(251, 140, 0));
    painter.setPen(QPen(QColor(230, 120, 0), 0.8));
    painter.setBrush(QColor(255, 213, 79));
    painter.drawEllipse(QPointF(16, 16), 10.2, 10.2);

    const QColor feature(140, 70, 0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Stroke(feature, 1.4));
    // Control points above the ends bend the eyes upward, as closed smiling eyes; the mouth's
    // control point lies below, bending it into a smile.
    painter.drawPath(Arc(QPointF(10.5, 14.5), QPointF(12.5, 12), QPointF(14.5, 14.5)));
    painter.drawPath(Arc(QPointF(17.5, 14.5), QPointF(19.5, 12), QPointF(21.5, 14.5)));
    painter.drawPath(Arc(QPointF(11, 18.5), QPointF(16, 24), QPointF(21, 18.5)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 138, 101, 170));
    painter.drawEllipse(QPointF(9.5, 18), 1.8, 1.2);
    painter.drawEllipse(QPointF(22.5, 18), 1.8, 1.2);
}

void DrawUptight(QPainter& painter)
{
    // Square-cut suit, collar buttoned to the top, tie knotted hard.
    const QColor suit(69, 90, 100);
    // The square is built in an immediately invoked lambda so it can be passed inline to
    // DrawBadge; it runs from 2 to 30, inset 2 units from the grid.
    DrawBadge(painter, [] {
        QPainterPath square;
        square.addRect(QRectF(2, 2, 28, 28));
        return square;
    }(), suit);

    const QPainterPath shirt = Polygon({{10, 2.5}, {22, 2.5}, {16, 29.5}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(shirt);

    painter.setPen(QPen(QColor(150, 160, 166), 0.7));
    painter.setBrush(QColor(245, 245, 245));
    // The collar points mirror about x 16 and meet at (16, 7), just above the tie's knot.
    painter.drawPath(Polygon({{10, 2.5}, {16, 7}, {13, 10.5}}));
    painter.drawPath(Polygon({{22, 2.5}, {16, 7}, {19, 10.5}}));

    const QColor tie(183, 28, 28);
    painter.setPen(QPen(tie.darker(150), 0.7));
    painter.setBrush(tie);
    const QPainterPath knot = Polygon({{14.6, 6.8}, {17.4, 6.8}, {16.8, 9.6}, {15.2, 9.6}});
    painter.drawPath(knot);
    // The blade begins on the knot's lower edge, y 9.6 from 15.2 to 16.8, so knot and blade join
    // without a gap.
    const QPainterPath blade = Polygon({{15.2, 9.6}, {16.8, 9.6}, {18.2, 22}, {16, 25}, {13.8, 22}});
    painter.drawPath(blade);

    // Lapels folded back from the shirt.
    painter.setPen(Stroke(suit.darker(160), 1.0));
    painter.drawLine(QPointF(10, 2.5), QPointF(15, 26));
    painter.drawLine(QPointF(22, 2.5), QPointF(17, 26));
}

void DrawJekyllAndHyde(QPainter& painter)
{
    const QPainterPath face = Circle(QPointF(16, 16), 13.5);
    // Hyde's side bristles; Jekyll's stays smooth.
    const QPainterPath bristles = Star(QPointF(16, 16), 15.7, 12.5, 14);
    QPainterPath rightHalf;
    rightHalf.addRect(QRectF(16, 0, 16, 32));
    // Hyde keeps the bristled outline and Jekyll the smooth face, each limited to its own side of
    // x 16 by a half-grid rectangle.
    const QPainterPath hyde = Intersect(Unite(face, bristles), rightHalf);
    QPainterPath leftHalf;
    leftHalf.addRect(QRectF(0, 0, 16, 32));
    const QPainterPath jekyll = Intersect(face, leftHalf);

    // Two badges give each half its own gradient and rim, each shaded over its own bounding box.
    DrawBadge(painter, jekyll, QColor(128, 203, 196));
    DrawBadge(painter, hyde, QColor(84, 24, 140));

    // Jekyll: calm eye, mild smile.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 60, 60));
    painter.drawEllipse(QPointF(10.5, 13.5), 1.6, 1.8);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Stroke(QColor(20, 60, 60), 1.3));
    painter.drawPath(Arc(QPointF(9, 20.5), QPointF(12.5, 22.5), QPointF(15.5, 21.5)));

    // Hyde: scowling brow, glaring eye, a jagged grin.
    const QColor glare(255, 235, 59);
    painter.setPen(Stroke(glare, 1.8));
    painter.drawLine(QPointF(17.5, 9.8), QPointF(25, 12.8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glare);
    painter.drawEllipse(QPointF(21.5, 15.2), 2.6, 2.0);
    painter.setBrush(QColor(200, 0, 0));
    painter.drawEllipse(QPointF(21.8, 15.3), 1.1, 1.1);
    const QPainterPath grin = Polygon({{16.5, 19.5}, {25.5, 18.5}, {24.5, 21.5}, {16.5, 23.5}});
    painter.setBrush(QColor(30, 0, 40));
    painter.drawPath(grin);
    QPainterPath teeth;
    teeth.moveTo(16.5, 19.5);
    // Four teeth, each 2.25 wide, start from x 16.5: i = 0 dips to (17.6, 21.6) and rises to
    // (18.75, 19.25), and i = 3 ends at (25.5, 18.5), the grin's top right corner. Closing the
    // subpath returns to (16.5, 19.5).
    for (int i = 0; i < 4; ++i) {
        const qreal x = 16.5 + i * 2.25;
        teeth.lineTo(x + 1.1, 21.6 - i * 0.2);
        teeth.lineTo(x + 2.25, 19.25 - i * 0.25);
    }
    teeth.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(teeth);
}
