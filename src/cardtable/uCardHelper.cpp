/*
 * Turns a card index into suit, number and readable names, accepting any integer.
 */
#include "uCardHelper.h"

#include "platform/rtl/Format.h"

#include <array>

TSuit IndexToSuit(int ACardIndex)
{
    // The cast keeps the low eight bits: 300 gives 23, -14 gives 255.
    return static_cast<TSuit>(static_cast<uint8_t>(ACardIndex / 13));
}

int IndexToNumber(int ACardIndex)
{
    return ACardIndex % 13;
}

std::string CardNumberToName(int ANumber)
{
    static const std::array<const char*, 13> names = {
        "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "jack", "queen", "king", "ace"};
    // Negatives become huge unsigned values, so one comparison rejects both ends.
    const auto number = static_cast<uint32_t>(ANumber);
    return number < names.size() ? names[number] : "undefined";
}

std::string CardSuitToName(TSuit ASuit)
{
    static const std::array<const char*, 4> names = {"clubs", "diamonds", "hearts", "spades"};
    const auto suit = static_cast<uint8_t>(ASuit);
    return suit < names.size() ? names[suit] : "";
}

std::string DescribeCardIndex(int ACardIndex)
{
    if (ACardIndex < 0)
        return "nil";
    return Format("%s of %s [%d]", {CardNumberToName(IndexToNumber(ACardIndex)),
                                    CardSuitToName(IndexToSuit(ACardIndex)), ACardIndex});
}
