#pragma once

#include <QRectF>

class QPainter;

// The back every face-down card shows: the deck, the pick-up stack and the patience layout.
// Any size; the pattern keeps its proportions to the card.
void DrawCardBack(QPainter& painter, const QRectF& card);
