#pragma once

#include <cstdint>
#include <string>

// A card index 0..51 names one card: suit x 13 + number, suits in the order below, numbers
// from 0 = two up to 12 = ace. Every function accepts any integer and never fails.

// Stored in one byte; values 4..255 come from indexes outside the deck and have no name.
enum class TSuit : uint8_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

// index div 13 (rounded toward zero), keeping its low eight bits: -1 gives Clubs, 52 gives 4.
TSuit IndexToSuit(int ACardIndex);

// The remainder of that division, with the sign of the index: 36 gives 10, -1 gives -1.
int IndexToNumber(int ACardIndex);

// "two" .. "ace" for 0..12, "undefined" for anything else.
std::string CardNumberToName(int ANumber);

// "clubs", "diamonds", "hearts", "spades", or the empty text for 4..255.
std::string CardSuitToName(TSuit ASuit);

// "queen of hearts [36]"; "nil" for a negative index.
std::string DescribeCardIndex(int ACardIndex);
