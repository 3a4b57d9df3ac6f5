#pragma once

#include "Suits.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// Where the pips of a number card stand: the centre in card units and whether the pip is
// turned, as pips below the middle are on a printed card.
struct Pip {
    QPointF centre;
    bool upsideDown;
};

// The classic patterns for two to ten; empty for any other rank.
std::vector<Pip> PipLayout(int rank);

// The index letter of a rank: "A", "2".."10", "J", "Q", "K".
QString RankText(int rank);

// Jack, queen and king: a framed panel with the rank large, the suit and a headdress.
void DrawCourtPanel(QPainter& painter, Suit suit, int rank, const QRectF& panel);
