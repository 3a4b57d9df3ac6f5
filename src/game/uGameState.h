#pragma once

#include "platform/json/JSON.h"

#include <string>

// Reading the game state document that PlayerUpdate returns for one player: which members the
// window reads and how each value converts. A value that does not convert raises
// EConvertError (EInvalidCast for a hand or table that is not an array), which ends the
// refresh reading it.
namespace GameState {

// The player's member is "player" followed by the registered name upper-cased.
std::string PlayerKey(const std::string& APlayerName);

// The paths of the own member's values, as the log names them ("playerANN.id").
inline constexpr const char* IdPath = "player%s.id";
inline constexpr const char* ModePath = "player%s.mode";
inline constexpr const char* HandCardsPath = "player%s.hand.cards";
std::string PlayerPath(const char* ATemplate, const std::string& APlayerKey);

// Whether a root member describes a player (a case-sensitive prefix test).
bool IsPlayerMember(const std::string& AMemberName);

// The own member, found by its exact key among the root's members (the first of duplicates),
// so that a name holding "." or "[" is found too; nullptr when the root is no object or has
// no such member.
const TJSONValue* FindPlayerMember(const TJSONValue* AGameState, const std::string& APlayerKey);

// The own member's values, looked up inside it (nullptr when absent).
const TJSONValue* PlayerId(const TJSONValue* APlayerMember);
const TJSONValue* PlayerMode(const TJSONValue* APlayerMember);
const TJSONValue* PlayerHandCards(const TJSONValue* APlayerMember);

// A number, or a string holding a whole decimal number; true and false give 1 and 0.
int ReadInteger(const TJSONValue* AValue);
// The value's text parsed as a whole decimal number (5, 5.0 and "5" give 5; true fails).
int ReadMode(const TJSONValue* AValue);
// A string's content, a number in decimal, "true", "false", "null"; an object or array gives
// an empty text. Never fails.
std::string ReadText(const TJSONValue* AValue);
// The hand's or the table's cards.
const TJSONArray& ReadArray(const TJSONValue* AValue);

// An element of the table: the card and the card that killed it (negative while alive).
struct TTableCard {
    int Card = 0;
    int KillingCard = -1;
    bool Killed() const { return KillingCard >= 0; }
};
// "card" of a hand element; an element that is not an object, or has no "card", fails.
int ReadHandCard(const TJSONValue* AElement);
// "card" and "killingcard" of a table element, both read before either is used.
TTableCard ReadTableCard(const TJSONValue* AElement);

// What the players row shows for a player member: nothing without a "displayname" (or when
// the member is no object); an empty count without "hand.count".
struct TPlayerSummary {
    bool Named = false;
    std::string DisplayName;
    std::string CardCount;
};
TPlayerSummary ReadPlayerSummary(const TJSONValue* APlayerMember);

} // namespace GameState
