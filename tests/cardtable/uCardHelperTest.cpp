/*
 * Checks the card helpers, which turn an index into a suit and a number, and these into names and
 * a description, including what each gives outside the 52-card range.
 */
#include "cardtable/uCardHelper.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(CardHelper, CardTexts)
{
    const struct {
        int index;
        const char* text;
    } cases[] = {
        {0, "two of clubs [0]"},      {12, "ace of clubs [12]"},   {13, "two of diamonds [13]"},
        {36, "queen of hearts [36]"}, {38, "ace of hearts [38]"},  {39, "two of spades [39]"},
        {51, "ace of spades [51]"},   {-1, "nil"},                 {INT_MIN, "nil"},
        {52, "two of  [52]"},         {64, "ace of  [64]"},        {65, "two of  [65]"},
    };
    // Negative indexes down to INT_MIN describe as nil, while indexes of 52 and up keep a card
    // name and the index but have an empty suit.
    for (const auto& c : cases)
        EXPECT_EQ(DescribeCardIndex(c.index), c.text) << c.index;
}

TEST(CardHelper, SuitAndNumberOfAnyIndex)
{
    const struct {
        int index;
        int suit;
        int number;
    } cases[] = {
        {0, 0, 0},   {12, 0, 12}, {13, 1, 0},   {36, 2, 10},  {51, 3, 12},
        {52, 4, 0},  {64, 4, 12}, {65, 5, 0},   {-1, 0, -1},  {-12, 0, -12},
        {-13, 255, 0}, {-25, 255, -12}, {-26, 254, 0},
    };
    // The expected values follow C++ truncating division: -25/13 is -1, held as suit byte 255, and
    // -25%13 is -12.
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(IndexToSuit(c.index)), c.suit) << c.index;
        EXPECT_EQ(IndexToNumber(c.index), c.number) << c.index;
    }
}

TEST(CardHelper, NamesOutsideTheirRange)
{
    EXPECT_EQ(CardNumberToName(0), "two");
    EXPECT_EQ(CardNumberToName(9), "jack");
    EXPECT_EQ(CardNumberToName(12), "ace");
    EXPECT_EQ(CardNumberToName(13), "undefined");
    EXPECT_EQ(CardNumberToName(-1), "undefined");
    EXPECT_EQ(CardNumberToName(INT_MIN), "undefined");
    EXPECT_EQ(CardSuitToName(TSuit::Spades), "spades");
    // Suits past spades name as empty text, and numbers outside 0 to 12 as undefined.
    EXPECT_EQ(CardSuitToName(static_cast<TSuit>(4)), "");
    EXPECT_EQ(CardSuitToName(static_cast<TSuit>(255)), "");
    EXPECT_EQ(CardNumberToName(IndexToNumber(-1)), "undefined");
}

} // namespace
