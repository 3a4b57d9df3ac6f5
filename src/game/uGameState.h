#pragma once

#include "platform/json/JSON.h"

#include <string>
#include <vector>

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

// The local player's play mode, as "mode" gives it. Any other number is no mode: nothing is
// offered, and the window keeps the number only to see when it changes.
enum class TPlayMode : int {
    None = -1, // before the first state that carries a mode
    Sending = 0,
    Defending = 1,
    OtherPlayer = 2, // another player's move: cards of a value in play may be added
};
// Sending and defending are the player's own move (so is any mode below them).
inline bool IsOwnMove(TPlayMode AMode)
{
    return static_cast<int>(AMode) <= static_cast<int>(TPlayMode::Defending);
}

// A number, or a string holding a whole decimal number; true and false give 1 and 0.
int ReadInteger(const TJSONValue* AValue);
// The value's text parsed as a whole decimal number (5, 5.0 and "5" give 5; true fails).
TPlayMode ReadMode(const TJSONValue* AValue);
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

// A player of the roster that Players returns.
struct TRosterPlayer {
    std::string Name;
    int Id = 0; // 0 when the member has no readable id
};
// The roster's members whose key begins with "player" and that have a "name", in order; a
// roster that is not an object raises EInvalidCast.
std::vector<TRosterPlayer> ReadRoster(const TJSONValue* ARoster);

// What the server answered to a move: accepted, or refused with the text to show the player.
struct TMoveReply {
    bool Accepted = false;
    std::string Refusal;
};
// PlayCard and KillCard accept with an empty text (no value reads as one).
TMoveReply ReadCardMoveReply(const TJSONValue* AReply);
// EndTurn accepts with the text "true", compared case-sensitively; any other text, none
// included, is its refusal.
TMoveReply ReadEndTurnReply(const TJSONValue* AReply);

} // namespace GameState
