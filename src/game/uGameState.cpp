/*
 * Reads the values the window needs from the game state and roster JSON. The own member is found
 * by its exact key, "player" plus the upper-cased name; its id, mode and hand are then looked up
 * inside it, and the Read functions convert them, raising on bad input.
 */
#include "uGameState.h"

#include "platform/json/JSONReads.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

namespace GameState {

std::string PlayerKey(const std::string& APlayerName)
{
    // "Ann" gives "ANN", so the member read is "playerANN".
    return UpperCase(APlayerName);
}

std::string PlayerPath(const char* ATemplate, const std::string& APlayerKey)
{
    return Format(ATemplate, {APlayerKey});
}

bool IsPlayerMember(const std::string& AMemberName)
{
    return StartsWith(AMemberName, "player");
}

const TJSONValue* FindPlayerMember(const TJSONValue* AGameState, const std::string& APlayerKey)
{
    const auto* root = dynamic_cast<const TJSONObject*>(AGameState);
    if (!root)
        return nullptr;
    const std::string key = "player" + APlayerKey;
    // Compared whole rather than looked up as a path, which would split a key at ".".
    for (const TJSONPair& member : root->Members())
        if (member.JsonString == key)
            return member.JsonValue.get();
    return nullptr;
}

const TJSONValue* PlayerId(const TJSONValue* APlayerMember)
{
    return FindValue(APlayerMember, "id");
}

const TJSONValue* PlayerMode(const TJSONValue* APlayerMember)
{
    return FindValue(APlayerMember, "mode");
}

const TJSONValue* PlayerHandCards(const TJSONValue* APlayerMember)
{
    return FindValue(APlayerMember, "hand.cards");
}

int ReadInteger(const TJSONValue* AValue)
{
    return ReadJSONInteger(AValue);
}

TPlayMode ReadMode(const TJSONValue* AValue)
{
    // Any whole number passes the cast; 7 becomes a mode outside the named values.
    return static_cast<TPlayMode>(ReadJSONWholeText(AValue));
}

std::string ReadText(const TJSONValue* AValue)
{
    // A missing value reads as empty text instead of failing.
    return AValue ? AValue->Value() : std::string();
}

const TJSONArray& ReadArray(const TJSONValue* AValue)
{
    return JSONCast<TJSONArray>(AValue);
}

int ReadHandCard(const TJSONValue* AElement)
{
    return ReadInteger(FindValue(AElement, "card"));
}

TTableCard ReadTableCard(const TJSONValue* AElement)
{
    TTableCard card;
    card.Card = ReadInteger(FindValue(AElement, "card"));
    card.KillingCard = ReadInteger(FindValue(AElement, "killingcard"));
    return card;
}

TPlayerSummary ReadPlayerSummary(const TJSONValue* APlayerMember)
{
    TPlayerSummary summary;
    // A member that is not an object, or has no display name, gives Named false and empty texts.
    if (!dynamic_cast<const TJSONObject*>(APlayerMember))
        return summary;
    const TJSONValue* name = APlayerMember->FindValue("displayname");
    if (!name)
        return summary;
    summary.Named = true;
    summary.DisplayName = name->Value();
    // Without "hand.count" this reads nullptr and gives empty text.
    summary.CardCount = ReadText(APlayerMember->FindValue("hand.count"));
    return summary;
}

std::vector<TRosterPlayer> ReadRoster(const TJSONValue* ARoster)
{
    std::vector<TRosterPlayer> players;
    for (const TJSONPair& member : JSONCast<TJSONObject>(ARoster).Members()) {
        if (!IsPlayerMember(member.JsonString))
            continue;
        // A member that is not an object has no "name" and is skipped like one without it.
        const TJSONValue* name = member.JsonValue->FindValue("name");
        if (!name)
            continue;
        TRosterPlayer player{name->Value()};
        try {
            // Only a conversion failure is caught, leaving Id at 0; other errors still end the
            // reading.
            player.Id = ReadJSONInteger(member.JsonValue->FindValue("id"));
        } catch (const EConvertError&) {
            // A player without a readable id is still a player.
        }
        players.push_back(std::move(player));
    }
    return players;
}

TMoveReply ReadCardMoveReply(const TJSONValue* AReply)
{
    std::string text = ReadText(AReply);
    // An empty text, a missing reply included, is acceptance; any other text is the refusal.
    return {text.empty(), std::move(text)};
}

TMoveReply ReadEndTurnReply(const TJSONValue* AReply)
{
    std::string text = ReadText(AReply);
    // "True" or "TRUE" is refused and shown as the refusal text.
    if (text == "true")
        return {true, {}};
    return {false, std::move(text)};
}

} // namespace GameState
