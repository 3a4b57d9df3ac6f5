/*
 * Places the pips of the number cards in card units and gives each rank its label. PipLayout
 * builds the list for each rank from three columns and a fraction running down the card. At turns
 * a column and a fraction into a point and marks pips in the lower half to be drawn turned.
 * AddPair lays a left and a right pip at the same height. Ranks outside 2 to 10 get an empty list.
 */
#include "CardFaceParts.h"

#include "CardFace.h"

namespace {

// Pip columns and the top and bottom pip rows of the number cards, in card units.
constexpr qreal LeftColumn = 24.5;
constexpr qreal CentreColumn = CardFaceSize.width() / 2.0;
constexpr qreal RightColumn = CardFaceSize.width() - LeftColumn;
constexpr qreal TopRow = 16.5;
constexpr qreal BottomRow = CardFaceSize.height() - TopRow;

// `fraction` runs from the top row (0) to the bottom row (1).
Pip At(qreal column, qreal fraction)
{
    // A pip at fraction 1/3 sits a third of the way from y = 16.5 down to the card height minus
    // 16.5.
    const qreal y = TopRow + (BottomRow - TopRow) * fraction;
    // Only fractions strictly past 0.5 turn over, so the middle row of 3, 5, 6, 7, 8 and 9 stays
    // upright.
    return {QPointF(column, y), fraction > 0.5};
}

void AddPair(std::vector<Pip>& pips, qreal fraction)
{
    pips.push_back(At(LeftColumn, fraction));
    pips.push_back(At(RightColumn, fraction));
}

} // namespace

std::vector<Pip> PipLayout(int rank)
{
    std::vector<Pip> pips;
    switch (rank) {
    case 2:
        pips = {At(CentreColumn, 0), At(CentreColumn, 1)};
        break;
    case 3:
        pips = {At(CentreColumn, 0), At(CentreColumn, 0.5), At(CentreColumn, 1)};
        break;
    case 4:
    case 5:
        AddPair(pips, 0);
        AddPair(pips, 1);
        if (rank == 5)
            pips.push_back(At(CentreColumn, 0.5));
        break;
    case 6:
    case 7:
    case 8:
        AddPair(pips, 0);
        AddPair(pips, 0.5);
        AddPair(pips, 1);
        if (rank >= 7)
            pips.push_back(At(CentreColumn, 0.25));
        if (rank == 8)
            pips.push_back(At(CentreColumn, 0.75));
        break;
    case 9:
    case 10:
        for (const qreal fraction : {0.0, 1.0 / 3, 2.0 / 3, 1.0})
            AddPair(pips, fraction);
        if (rank == 9) {
            pips.push_back(At(CentreColumn, 0.5));
        } else {
            // The ten's centre pips sit halfway between its first and second rows (1/6) and
            // between its third and fourth rows (5/6).
            pips.push_back(At(CentreColumn, 1.0 / 6));
            pips.push_back(At(CentreColumn, 5.0 / 6));
        }
        break;
    default:
        break;
    }
    return pips;
}

QString RankText(int rank)
{
    switch (rank) {
    case 1: return QStringLiteral("A");
    case 11: return QStringLiteral("J");
    case 12: return QStringLiteral("Q");
    case 13: return QStringLiteral("K");
    // Any number without a letter, 2 to 10 or otherwise, is shown as its digits.
    default: return QString::number(rank);
    }
}
