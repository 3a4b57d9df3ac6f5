#pragma once

#include "Suits.h"

#include <QSize>

class QPainter;

// A face is drawn in the units of the 1x picture; the writer scales the painter for 2x and 3x.
inline constexpr QSize CardFaceSize{70, 97};

// Ranks as the picture names count them: 1 ace, 2..10, 11 jack, 12 queen, 13 king.
void DrawCardFace(QPainter& painter, Suit suit, int rank);
