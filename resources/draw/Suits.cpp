/*
 * Draws the four suit symbols as outline paths one unit high, centred on the origin, and gives
 * each suit its colour and letter. Heart and Diamond are single curved outlines. Spade and Club
 * join a body or three circles with a shared flared stem through Unite, so the overlaps merge into
 * one fill. PlacedSuit scales the unit symbol to the wanted height, turns it if asked and moves it
 * onto the card.
 */
#include "Suits.h"

#include "Shapes.h"

#include <QTransform>

namespace {

QPainterPath Heart()
{
    QPainterPath p;
    // The heart spans y from -0.5 to 0.5 and x to ±0.52; the dip between the lobes sits at y =
    // -0.27, where the outline starts and ends.
    p.moveTo(0, -0.27);
    p.cubicTo(-0.05, -0.43, -0.16, -0.5, -0.27, -0.5);
    p.cubicTo(-0.42, -0.5, -0.52, -0.38, -0.52, -0.22);
    p.cubicTo(-0.52, 0.02, -0.26, 0.2, 0, 0.5);
    p.cubicTo(0.26, 0.2, 0.52, 0.02, 0.52, -0.22);
    p.cubicTo(0.52, -0.38, 0.42, -0.5, 0.27, -0.5);
    p.cubicTo(0.16, -0.5, 0.05, -0.43, 0, -0.27);
    p.closeSubpath();
    return p;
}

QPainterPath Diamond()
{
    // Slightly hollow sides read as a card diamond rather than a plain rhombus.
    QPainterPath p;
    p.moveTo(0, -0.5);
    // Each control point lies nearer the centre line than the straight edge would, so the sides
    // bow inward between the points at ±0.4 across and ±0.5 down.
    p.quadTo(0.17, -0.2, 0.4, 0);
    p.quadTo(0.17, 0.2, 0, 0.5);
    p.quadTo(-0.17, 0.2, -0.4, 0);
    p.quadTo(-0.17, -0.2, 0, -0.5);
    p.closeSubpath();
    return p;
}

// The flared foot shared by spades and clubs, from the body at `top` down to the base.
QPainterPath Stem(qreal top)
{
    QPainterPath p;
    // The stem is 0.08 wide at its top and flares to 0.42 wide at y = 0.5, the bottom of the unit
    // symbol.
    p.moveTo(-0.04, top);
    p.cubicTo(-0.05, 0.36, -0.11, 0.45, -0.21, 0.5);
    p.lineTo(0.21, 0.5);
    p.cubicTo(0.11, 0.45, 0.05, 0.36, 0.04, top);
    p.closeSubpath();
    return p;
}

QPainterPath Spade()
{
    QPainterPath body;
    body.moveTo(0, -0.5);
    body.cubicTo(-0.2, -0.24, -0.52, -0.1, -0.52, 0.13);
    body.cubicTo(-0.52, 0.29, -0.4, 0.37, -0.27, 0.37);
    body.cubicTo(-0.16, 0.37, -0.07, 0.31, 0, 0.22);
    body.cubicTo(0.07, 0.31, 0.16, 0.37, 0.27, 0.37);
    body.cubicTo(0.4, 0.37, 0.52, 0.29, 0.52, 0.13);
    body.cubicTo(0.52, -0.1, 0.2, -0.24, 0, -0.5);
    body.closeSubpath();
    // The stem starts at 0.15, inside the body whose lower lobes reach 0.37, so the union leaves
    // no visible joint.
    return Unite(body, Stem(0.15));
}

QPainterPath Club()
{
    const qreal r = 0.235;
    QPainterPath club = Stem(0.1);
    // The top leaf reaches y = -0.49 and the side leaves reach x = ±0.5. The middle disc of radius
    // 0.14 fills the gap the three leaves leave between them.
    for (const QPointF& centre : {QPointF(0, -0.255), QPointF(-0.265, 0.075), QPointF(0.265, 0.075)}) {
        QPainterPath leaf;
        leaf.addEllipse(centre, r, r);
        club = Unite(club, leaf);
    }
    QPainterPath middle;
    middle.addEllipse(QPointF(0, 0), 0.14, 0.14);
    return Unite(club, middle);
}

} // namespace

bool IsRed(Suit suit)
{
    return suit == Suit::Diamonds || suit == Suit::Hearts;
}

QColor SuitColour(Suit suit)
{
    return IsRed(suit) ? QColor(200, 16, 46) : QColor(24, 24, 28);
}

char SuitLetter(Suit suit)
{
    switch (suit) {
    case Suit::Clubs: return 'c';
    case Suit::Diamonds: return 'd';
    case Suit::Hearts: return 'h';
    case Suit::Spades: return 's';
    }
    // Reached only for a value outside the four enumerators, which a cast can produce.
    return '?';
}

QPainterPath SuitPath(Suit suit)
{
    switch (suit) {
    case Suit::Clubs: return Club();
    case Suit::Diamonds: return Diamond();
    case Suit::Hearts: return Heart();
    case Suit::Spades: return Spade();
    }
    return {};
}

QPainterPath PlacedSuit(Suit suit, QPointF centre, qreal height, bool upsideDown)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(height, height);
    // The rotation is applied to points before the scale and the move, so the symbol turns about
    // its own centre and stays on `centre`.
    if (upsideDown)
        t.rotate(180);
    return t.map(SuitPath(suit));
}
