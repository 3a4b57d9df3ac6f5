/*
 * Draws the court panel for jack, queen and king. First the frame, then a headdress chosen by
 * rank, then the rank letter and the suit. Crown, Coronet, Cap and Plume build the headdress
 * outlines as paths, and DrawHeaddress fills them in gold edged with GoldEdge, then lays a shared
 * band on top. Every vertical position is an offset from the panel's top: the headdress base at
 * 22, the rank baseline at 52 and the suit centre at 64.5.
 */
#include "CardFaceParts.h"

#include "Lettering.h"
#include "Shapes.h"

#include <QPainter>

namespace {

const QColor Gold(232, 176, 48);
const QColor GoldEdge(120, 80, 16);
const QColor PanelFill(252, 247, 234);

void DrawFrame(QPainter& painter, const QColor& ink, const QRectF& panel)
{
    painter.setBrush(PanelFill);
    painter.setPen(QPen(ink, 1.0));
    painter.drawRect(panel);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 0.5));
    // The inner rule sits 2 units inside the outer frame, at half its width.
    painter.drawRect(panel.adjusted(2, 2, -2, -2));
}

// Three spikes, each tipped with a ball, over the band.
QPainterPath Crown(QPointF base, qreal w, qreal h)
{
    const qreal l = base.x() - w / 2, r = base.x() + w / 2, top = base.y() - h;
    // The outer tips stand 0.5 beyond the band ends and 2 lower than the middle tip, so the middle
    // spike is tallest.
    const QPointF leftTip(l - 0.5, top + 3.5), middleTip(base.x(), top + 1.5), rightTip(r + 0.5, top + 3.5);
    QPainterPath crown = Polygon({{l, base.y()}, leftTip, {base.x() - w / 4, base.y() - h * 0.45}, middleTip,
                                  {base.x() + w / 4, base.y() - h * 0.45}, rightTip, {r, base.y()}});
    for (const QPointF& tip : {leftTip, middleTip, rightTip})
        crown = Unite(crown, Circle(tip, 1.8));
    return crown;
}

// Five low points over the band, the tips where the pearls sit.
QPainterPath Coronet(QPointF base, qreal w, qreal h, std::vector<QPointF>& tips)
{
    const qreal l = base.x() - w / 2;
    // With h = 14, the tips rise 8.68 and the notches 4.2 above the base.
    const qreal low = base.y() - h * 0.3, high = base.y() - h * 0.62;
    QPainterPath p;
    p.moveTo(l, base.y());
    for (int i = 0; i <= 4; ++i) {
        // With w = 23, the tips fall at 0, 5.75, 11.5, 17.25 and 23 from the left. The end tips
        // sit 1 lower.
        const QPointF tip(l + w * i / 4.0, high + (i == 0 || i == 4 ? 1.0 : 0.0));
        if (i > 0)
            p.lineTo(l + w * (i - 0.5) / 4.0, low);
        p.lineTo(tip);
        // Tips are appended, not replaced, so the pearls DrawHeaddress draws come from whatever
        // the vector holds.
        tips.push_back(tip);
    }
    p.lineTo(l + w, base.y());
    p.closeSubpath();
    return p;
}

// A round-crowned cap on a wide brim.
QPainterPath Cap(QPointF base, qreal w, qreal h)
{
    QPainterPath crown;
    crown.addRoundedRect(QRectF(base.x() - w * 0.32, base.y() - h * 0.62, w * 0.64, h * 0.62), 4, 4);
    QPainterPath brim;
    // The brim is 1 wider than w on each side, and its top lies 4.2 above the base.
    brim.addEllipse(QRectF(base.x() - w / 2 - 1, base.y() - 4.2, w + 2, 4.2));
    return Unite(crown, brim);
}

// The plume rises from the cap's side and curls back over it.
QPainterPath Plume(QPointF base, qreal w, qreal h)
{
    // The root lies right of centre at 0.45h, and the tip lies left at the full height. The two
    // cubics go out and back to close a curled leaf.
    const QPointF root(base.x() + w * 0.2, base.y() - h * 0.45);
    const QPointF tip(base.x() - w * 0.5, base.y() - h * 1.0);
    QPainterPath p;
    p.moveTo(root);
    p.cubicTo(root + QPointF(1, -8), tip + QPointF(9, -4), tip);
    p.cubicTo(tip + QPointF(7, 4), root + QPointF(-5, -2), root);
    p.closeSubpath();
    return p;
}

void DrawHeaddress(QPainter& painter, Suit suit, int rank, QPointF base)
{
    const QColor ink = SuitColour(suit);
    const qreal w = 23, h = 14;
    const QPen edge(GoldEdge, 0.6);
    painter.setPen(edge);
    // Rank 13 takes the crown and 12 the coronet; any other rank, such as the jack's 11, takes the
    // cap and plume.
    if (rank == 13) {
        painter.setBrush(Gold);
        painter.drawPath(Crown(base, w, h));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(PlacedSuit(suit, QPointF(base.x(), base.y() - 5.8), 4.2));
    } else if (rank == 12) {
        std::vector<QPointF> tips;
        painter.setBrush(Gold);
        painter.drawPath(Coronet(base, w, h, tips));
        painter.setBrush(Qt::white);
        for (const QPointF& tip : tips)
            painter.drawEllipse(tip, 1.4, 1.4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(PlacedSuit(suit, QPointF(base.x(), base.y() - h + 2.2), 5));
    } else {
        painter.setBrush(ink);
        // The plume is drawn before the cap, so the cap covers its root.
        painter.drawPath(Plume(base, w, h));
        painter.setBrush(Gold);
        painter.drawPath(Cap(base, w, h));
    }
    // The band the headdress sits on.
    painter.setPen(edge);
    painter.setBrush(Gold);
    painter.drawRect(QRectF(base.x() - w / 2, base.y() - 2.4, w, 2.4));
}

} // namespace

void DrawCourtPanel(QPainter& painter, Suit suit, int rank, const QRectF& panel)
{
    const QColor ink = SuitColour(suit);
    DrawFrame(painter, ink, panel);

    const qreal cx = panel.center().x();
    DrawHeaddress(painter, suit, rank, QPointF(cx, panel.top() + 22));

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // With the 80-high panel DrawCardFace passes, the letter (23 high) and the suit both end above
    // the bottom rule.
    painter.drawPath(Lettering(RankText(rank), true, QPointF(cx, panel.top() + 52), 23));
    painter.drawPath(PlacedSuit(suit, QPointF(cx, panel.top() + 64.5), 12.5));
}
