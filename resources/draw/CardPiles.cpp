/*
 * Draws two table pictures from placed cards: a fan of seven backs and a patience layout. The
 * positions passed to DrawBackAt and DrawFaceAt are card centres, as the half-width and
 * half-height offsets in DrawDeal show. Shown pairs a suit with a rank for the fixed layout.
 */
#include "TableDrawings.h"

#include "PlacedCards.h"

#include <QPainter>

namespace {

struct Shown {
    Suit suit;
    int rank;
};

} // namespace

void DrawPickUp(QPainter& painter)
{
    // Seven backs fanned like a hand picked up from the table.
    const QPointF pivot(150.5, 202);
    // Seven backs turn in 10° steps from -30° to 30° about a pivot 120 below them. save/restore
    // resets the transform for each card.
    for (int i = -3; i <= 3; ++i) {
        painter.save();
        painter.translate(pivot);
        painter.rotate(i * 10.0);
        DrawBackAt(painter, QPointF(0, -120), 92);
        painter.restore();
    }
}

void DrawDeal(QPainter& painter)
{
    // This keeps the 70x97 face proportion: 19 wide gives about 26.3 high.
    const qreal width = 19, height = width * 97 / 70;
    // Seven columns fit 153 wide with a margin of 2 on each side: (153-4-133)/6 ≈ 2.67. So
    // column(0) is 11.5 and the last card's right edge is 151.
    const qreal gap = (153 - 4 - 7 * width) / 6;
    auto column = [&](int i) { return 2 + width / 2 + i * (width + gap); };
    const qreal topRow = 2 + height / 2;

    // Stock, waste and the four foundations.
    DrawBackAt(painter, QPointF(column(0), topRow), width);
    DrawFaceAt(painter, Suit::Diamonds, 4, QPointF(column(1), topRow), width);
    // Column 2 is skipped, leaving the gap between the waste and the foundations.
    const Shown foundations[] = {{Suit::Hearts, 3}, {Suit::Clubs, 1}, {Suit::Spades, 2}, {Suit::Diamonds, 1}};
    for (int i = 0; i < 4; ++i)
        DrawFaceAt(painter, foundations[i].suit, foundations[i].rank, QPointF(column(3 + i), topRow), width);

    // The tableau: column i holds i cards face down under a run of alternating colours.
    const std::vector<Shown> runs[7] = {
        {{Suit::Clubs, 10}, {Suit::Diamonds, 9}, {Suit::Spades, 8}, {Suit::Hearts, 7}, {Suit::Clubs, 6}},
        {{Suit::Diamonds, 8}, {Suit::Clubs, 7}},
        {{Suit::Spades, 13}, {Suit::Hearts, 12}, {Suit::Clubs, 11}},
        {{Suit::Hearts, 9}, {Suit::Clubs, 8}, {Suit::Diamonds, 7}, {Suit::Spades, 6}},
        {{Suit::Hearts, 5}},
        {{Suit::Spades, 4}, {Suit::Hearts, 3}},
        {{Suit::Clubs, 5}, {Suit::Diamonds, 4}, {Suit::Spades, 3}},
    };
    const qreal tableauTop = 33 + height / 2;
    for (int i = 0; i < 7; ++i) {
        qreal y = tableauTop;
        // Backs step 6 and faces step 13, so each face's corner index stays visible.
        for (int hidden = 0; hidden < i; ++hidden, y += 6)
            DrawBackAt(painter, QPointF(column(i), y), width);
        for (const Shown& card : runs[i]) {
            DrawFaceAt(painter, card.suit, card.rank, QPointF(column(i), y), width);
            y += 13;
        }
    }
}
