#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

// The four suits in the order the card image list uses: c, d, h, s.
enum class Suit { Clubs, Diamonds, Hearts, Spades };

inline constexpr Suit AllSuits[] = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};

bool IsRed(Suit suit);
QColor SuitColour(Suit suit);
char SuitLetter(Suit suit);

// The suit symbol one unit high, centred on the origin, drawn as outlines so it scales cleanly.
QPainterPath SuitPath(Suit suit);

// The symbol placed on a card: centred on `centre`, `height` units high, turned half a circle
// when it stands in the lower half of a card.
QPainterPath PlacedSuit(Suit suit, QPointF centre, qreal height, bool upsideDown = false);
