// The game state document as PlayerUpdate returns it: parsed, written back, and read the way
// the game window reads it. A read may refuse a value with a conversion, cast or path failure;
// anything else, a crash or a sanitizer report is a finding.
#include "FuzzOutcomes.h"

#include "game/uGameState.h"
#include "platform/json/JSON.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Enough players for any table, and few enough that a document of thousands of members
// stays a fast input.
constexpr std::size_t MaxPlayersRead = 16;
constexpr std::size_t MaxPathsTried = 64;

template <class TStep>
void Read(TStep&& AStep)
{
    Attempt<EConvertError, EInvalidCast, EJSONPathException>(std::forward<TStep>(AStep));
}

// Writing a parsed document gives JSON that parses back to the same text, and so does a copy.
void CheckWrittenBack(const TJSONValue& AState)
{
    const std::string written = AState.ToJSON();
    const std::unique_ptr<TJSONValue> reparsed = ParseJSONValue(written);
    Require(reparsed != nullptr, "a written document does not parse");
    Require(reparsed->ToJSON() == written, "a written document does not read back the same");
    Require(AState.Clone()->ToJSON() == written, "a copy writes differently from its original");
}

void ReadHand(const TJSONValue* AMember)
{
    const TJSONValue* hand = GameState::PlayerHandCards(AMember);
    if (!hand)
        return;
    Read([&] {
        const TJSONArray& cards = GameState::ReadArray(hand);
        for (int i = 0; i < cards.Count(); ++i)
            Read([&] { GameState::ReadHandCard(cards.Items(i)); });
    });
}

// What a refresh reads for the registered player whose member key is AKey.
void ReadOwnMember(const TJSONValue* AState, const std::string& AKey)
{
    const TJSONValue* me = GameState::FindPlayerMember(AState, AKey);
    if (const TJSONValue* id = GameState::PlayerId(me)) {
        Read([&] { GameState::ReadInteger(id); });
        GameState::ReadText(id);
    }
    if (const TJSONValue* mode = GameState::PlayerMode(me))
        Read([&] { GameState::ReadMode(mode); });
    ReadHand(me);
}

void ReadTable(const TJSONValue* AState)
{
    Read([&] {
        const TJSONValue* table = AState->FindValue("inplay.cards");
        if (!table)
            return;
        const TJSONArray& cards = GameState::ReadArray(table);
        for (int i = 0; i < cards.Count(); ++i)
            Read([&] { GameState::ReadTableCard(cards.Items(i)); });
    });
}

void ReadRootValues(const TJSONValue* AState)
{
    for (const char* path : {"currentplayer", "cardsremaining", "cardsdead", "loser"})
        Read([&] { GameState::ReadText(AState->FindValue(path)); });
    Read([&] {
        if (const TJSONValue* trump = AState->FindValue("trumpcard"))
            GameState::ReadInteger(trump);
    });
}

// Member names are server text: used as paths they reach every branch of the path reader.
void LookUpMemberNamesAsPaths(const TJSONObject& AObject, std::size_t& ATried)
{
    for (const TJSONPair& member : AObject.Members()) {
        if (ATried++ >= MaxPathsTried)
            return;
        Read([&] { AObject.FindValue(member.JsonString); });
        if (const auto* inner = dynamic_cast<const TJSONObject*>(member.JsonValue.get()))
            LookUpMemberNamesAsPaths(*inner, ATried);
    }
}

void ReadLikeTheWindow(const TJSONValue* AState)
{
    Read([&] { JSONCast<TJSONObject>(AState); });
    ReadRootValues(AState);
    ReadTable(AState);

    const auto* root = dynamic_cast<const TJSONObject*>(AState);
    if (!root) {
        ReadOwnMember(AState, "ANN");
        return;
    }
    std::vector<std::string> keys;
    for (const TJSONPair& member : root->Members()) {
        if (!GameState::IsPlayerMember(member.JsonString))
            continue;
        GameState::ReadPlayerSummary(member.JsonValue.get());
        if (keys.size() < MaxPlayersRead)
            keys.push_back(member.JsonString.substr(6));
    }
    keys.push_back(GameState::PlayerKey("ann"));
    for (const std::string& key : keys)
        ReadOwnMember(AState, key);

    std::size_t tried = 0;
    LookUpMemberNamesAsPaths(*root, tried);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
    const std::string_view text(reinterpret_cast<const char*>(AData), ASize);
    const std::unique_ptr<TJSONValue> state = ParseJSONValue(text);
    if (!state)
        return 0;
    CheckWrittenBack(*state);
    ReadLikeTheWindow(state.get());
    return 0;
}
