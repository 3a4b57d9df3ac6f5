#include "PlacedCards.h"

#include "CardBack.h"
#include "CardFace.h"

#include <QPainter>

namespace {

// Moves the painter so that a card of the face's size drawn at the origin lands as asked,
// and lays the shadow first.
void PlaceCard(QPainter& painter, QPointF centre, qreal width, qreal angle)
{
    const qreal scale = width / CardFaceSize.width();
    painter.translate(centre);
    painter.rotate(angle);
    painter.scale(scale, scale);
    painter.translate(-CardFaceSize.width() / 2.0, -CardFaceSize.height() / 2.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawRoundedRect(QRectF(QPointF(1.2, 1.6), QSizeF(CardFaceSize)), 5, 5);
}

} // namespace

void DrawFaceAt(QPainter& painter, Suit suit, int rank, QPointF centre, qreal width, qreal angle)
{
    painter.save();
    PlaceCard(painter, centre, width, angle);
    DrawCardFace(painter, suit, rank);
    painter.restore();
}

void DrawBackAt(QPainter& painter, QPointF centre, qreal width, qreal angle)
{
    painter.save();
    PlaceCard(painter, centre, width, angle);
    DrawCardBack(painter, QRectF(QPointF(0, 0), QSizeF(CardFaceSize)));
    painter.restore();
}
