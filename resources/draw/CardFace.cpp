#include "CardFace.h"

#include "CardFaceParts.h"
#include "Lettering.h"

#include <QPainter>

namespace {

constexpr qreal CornerRadius = 5.0;
constexpr qreal PipHeight = 12.0;
constexpr qreal AceHeight = 34.0;

// The corner index: large, because a row may shrink a card to 60 per cent and the index is
// then all that shows of a covered card.
constexpr qreal IndexCentreX = 8.9;
constexpr qreal IndexBaseline = 16.8;
constexpr qreal IndexCapHeight = 14.0;
constexpr qreal IndexMaxWidth = 14.6;
constexpr qreal IndexSuitCentreY = 26.6;
constexpr qreal IndexSuitHeight = 11.0;

void DrawBlank(QPainter& painter)
{
    const QRectF card(0, 0, CardFaceSize.width(), CardFaceSize.height());
    painter.setPen(QPen(QColor(128, 128, 128), 1.0));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius, CornerRadius);
}

// One corner, drawn at the top left; the opposite one is the same drawing turned about the centre.
QPainterPath CornerIndex(Suit suit, int rank)
{
    QPainterPath index = Lettering(RankText(rank), true, QPointF(IndexCentreX, IndexBaseline),
                                   IndexCapHeight, IndexMaxWidth);
    index.addPath(PlacedSuit(suit, QPointF(IndexCentreX, IndexSuitCentreY), IndexSuitHeight));
    return index;
}

QPainterPath TurnedAboutCentre(const QPainterPath& path)
{
    QTransform t;
    t.translate(CardFaceSize.width(), CardFaceSize.height());
    t.rotate(180);
    return t.map(path);
}

QPainterPath Pips(Suit suit, int rank)
{
    QPainterPath pips;
    pips.setFillRule(Qt::WindingFill);
    for (const Pip& pip : PipLayout(rank))
        pips.addPath(PlacedSuit(suit, pip.centre, PipHeight, pip.upsideDown));
    return pips;
}

// The ace of spades carries the deck's flourish: a larger pip with an inlaid line.
void DrawAce(QPainter& painter, Suit suit, QPointF middle)
{
    if (suit != Suit::Spades) {
        painter.drawPath(PlacedSuit(suit, middle, AceHeight));
        return;
    }
    painter.drawPath(PlacedSuit(suit, middle, AceHeight * 1.2));
    // The inlay follows the blade only; through the stem it would look like a crack.
    painter.save();
    painter.setClipRect(QRectF(0, 0, CardFaceSize.width(), middle.y() + AceHeight * 0.16));
    painter.setPen(QPen(Qt::white, 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(PlacedSuit(suit, middle + QPointF(0, -1.5), AceHeight * 0.86));
    painter.restore();
}

} // namespace

void DrawCardFace(QPainter& painter, Suit suit, int rank)
{
    DrawBlank(painter);

    const QColor ink = SuitColour(suit);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);

    const QPainterPath index = CornerIndex(suit, rank);
    painter.drawPath(index);
    painter.drawPath(TurnedAboutCentre(index));

    const QPointF middle(CardFaceSize.width() / 2.0, CardFaceSize.height() / 2.0);
    if (rank == 1) {
        DrawAce(painter, suit, middle);
    } else if (rank >= 11) {
        DrawCourtPanel(painter, suit, rank, QRectF(18.5, 8.5, 33, 80));
    } else {
        painter.drawPath(Pips(suit, rank));
    }
}
