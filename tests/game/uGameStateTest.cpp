/*
 * Tests the readers that turn a parsed JSON game-state document into player entries, numbers,
 * text, cards and move replies. Each test feeds small literal documents through Parse and checks
 * what the readers return or throw. Player members are looked up by "player" plus an upper-cased
 * key, and a member's id and summary are read from that member alone. Scalar reads either convert
 * or raise EConvertError, while ReadText falls back to empty text for a null pointer or a
 * container. Move replies are judged separately for a card move and for ending the turn, and a
 * refused reply keeps its text as the refusal.
 */
#include "game/uGameState.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace GameState;

namespace {

std::unique_ptr<TJSONValue> Parse(const std::string& AText)
{
    auto value = ParseJSONValue(AText);
    // EXPECT_TRUE only records a failure with the literal and still returns the null pointer. A
    // bad literal therefore fails the test without aborting it, and the reader under test then
    // gets null.
    EXPECT_TRUE(value) << AText;
    return value;
}

} // namespace

TEST(GameStateDocument, TheOwnMemberIsFoundByItsExactUpperCasedKey)
{
    // The upper-cased key appears twice, with ids 2 and 5, and the cases expect 2, so the first of
    // duplicate members is the one found. The mixed-case member is never matched.
    const auto state = Parse(R"({"playerAnn":{"id":1},"playerANN":{"id":2},"playerJ.R. SMITH":{"id":3},)"
                             R"("player[BOB]":{"id":4},"playerANN":{"id":5}})");
    struct Case {
        std::string Name;
        std::optional<int> Id;
    };
    // Upper- and lower-case spellings give the same key, and punctuation and spaces are kept as
    // they are. A name with no member yields a null id.
    for (const Case& c : {Case{"Ann", 2}, Case{"ann", 2}, Case{"J.R. Smith", 3}, Case{"[Bob]", 4}, Case{"Cy", {}}}) {
        SCOPED_TRACE(c.Name);
        const TJSONValue* id = PlayerId(FindPlayerMember(state.get(), PlayerKey(c.Name)));
        if (c.Id)
            EXPECT_EQ(ReadInteger(id), *c.Id);
        else
            EXPECT_EQ(id, nullptr);
    }
    EXPECT_EQ(PlayerPath(IdPath, PlayerKey("Ann")), "playerANN.id");
    // A document that is not an object, or no document at all, finds no member instead of raising.
    EXPECT_EQ(FindPlayerMember(Parse("[1]").get(), "ANN"), nullptr);
    EXPECT_EQ(FindPlayerMember(nullptr, "ANN"), nullptr);
}

TEST(GameStateDocument, IntegerModeAndTextReads)
{
    struct Case {
        std::string Json;
        std::optional<int> Integer; // nullopt: a conversion failure
        std::optional<int> Mode;
        std::string Text;
    };
    // Quoted digits convert like numbers. Booleans read as 1 and 0 but are no mode, while 7.0 is a
    // mode but not an integer. Containers read as empty text, and null and strings read as their
    // own text.
    const Case cases[] = {
        {"7", 7, 7, "7"},
        {R"("7")", 7, 7, "7"},
        {"true", 1, {}, "true"},
        {"false", 0, {}, "false"},
        {"7.0", {}, 7, "7"},
        {"null", {}, {}, "null"},
        {R"("five")", {}, {}, "five"},
        {"[1]", {}, {}, ""},
        {R"({"a":1})", {}, {}, ""},
        {"-1", -1, -1, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        const auto value = Parse(c.Json);
        if (c.Integer)
            EXPECT_EQ(ReadInteger(value.get()), *c.Integer);
        else
            EXPECT_THROW(ReadInteger(value.get()), EConvertError);
        if (c.Mode)
            EXPECT_EQ(static_cast<int>(ReadMode(value.get())), *c.Mode);
        else
            EXPECT_THROW(ReadMode(value.get()), EConvertError);
        EXPECT_EQ(ReadText(value.get()), c.Text);
    }
    // A missing value raises for an integer but reads as empty text.
    EXPECT_THROW(ReadInteger(nullptr), EConvertError);
    EXPECT_EQ(ReadText(nullptr), "");
}

TEST(GameStateDocument, CardsOfTheHandAndTheTable)
{
    EXPECT_EQ(ReadHandCard(Parse(R"({"card":12})").get()), 12);
    // A misspelt card field, a bare number and a null card all raise EConvertError.
    for (const char* bad : {R"({"kard":12})", "12", R"({"card":null})"})
        EXPECT_THROW(ReadHandCard(Parse(bad).get()), EConvertError) << bad;

    const TTableCard killed = ReadTableCard(Parse(R"({"card":40,"killingcard":0})").get());
    EXPECT_EQ(killed.Card, 40);
    EXPECT_TRUE(killed.Killed()) << "the two of clubs is a card";
    // Of the killingcard values shown, 0 counts as killed and -1 does not. A table card without
    // the field raises.
    EXPECT_FALSE(ReadTableCard(Parse(R"({"card":40,"killingcard":-1})").get()).Killed());
    EXPECT_THROW(ReadTableCard(Parse(R"({"card":40})").get()), EConvertError);

    // ReadArray accepts only an array and raises EInvalidCast for an object or a null pointer. An
    // empty array gives a count of zero.
    EXPECT_EQ(ReadArray(Parse("[]").get()).Count(), 0);
    EXPECT_THROW(ReadArray(Parse(R"({"card":1})").get()), EInvalidCast);
    EXPECT_THROW(ReadArray(nullptr), EInvalidCast);
}

TEST(GameStateDocument, PlayerSummariesNeverBorrowFromAnotherMember)
{
    struct Case {
        std::string Member;
        bool Named;
        std::string Name, Count;
    };
    // A summary is named only when its own displayname is present. The card count is the text of
    // the hand count, numeric or not, and it stays empty when the hand is missing or the member is
    // unnamed, even if a hand count exists.
    for (const Case& c : {Case{R"({"displayname":"Bob","hand":{"count":5}})", true, "Bob", "5"},
                          Case{R"({"displayname":"Bob","hand":{"count":"five"}})", true, "Bob", "five"},
                          Case{R"({"displayname":"Bob"})", true, "Bob", ""},
                          Case{R"({"hand":{"count":5}})", false, "", ""},
                          Case{R"("Bob")", false, "", ""}}) {
        SCOPED_TRACE(c.Member);
        const TPlayerSummary summary = ReadPlayerSummary(Parse(c.Member).get());
        EXPECT_EQ(summary.Named, c.Named);
        EXPECT_EQ(summary.DisplayName, c.Name);
        EXPECT_EQ(summary.CardCount, c.Count);
    }
    // Only the lower-case prefix spelt in full marks a player, so a capitalised or shortened name
    // does not.
    EXPECT_TRUE(IsPlayerMember("player"));
    EXPECT_FALSE(IsPlayerMember("Player2"));
    EXPECT_FALSE(IsPlayerMember("playe"));
}

TEST(GameStateReads, AMovesReplyIsAcceptedOrRefusedWithItsText)
{
    struct Case {
        const char* Reply; // nullptr: no value
        bool CardMoveAccepted;
        bool EndTurnAccepted;
    };
    // In these cases a card move is accepted only when the reply's text is empty: no value, an
    // empty string or an object. Ending the turn is accepted only for the text true, quoted or
    // bare, and the comparison is case-sensitive.
    const Case cases[] = {
        {nullptr, true, false},
        {R"("")", true, false},
        {R"("true")", false, true},
        {"true", false, true},
        {R"("True")", false, false},
        {R"("Card cannot kill")", false, false},
        {R"({"a":1})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply ? c.Reply : "no value");
        const std::unique_ptr<TJSONValue> reply = c.Reply ? Parse(c.Reply) : nullptr;
        // The expected refusal is the reply's own text, or empty when there is no reply. An
        // accepted reply carries no refusal.
        const std::string text = reply ? reply->Value() : std::string();
        const TMoveReply card = ReadCardMoveReply(reply.get());
        const TMoveReply endTurn = ReadEndTurnReply(reply.get());
        EXPECT_EQ(card.Accepted, c.CardMoveAccepted);
        EXPECT_EQ(card.Refusal, card.Accepted ? "" : text);
        EXPECT_EQ(endTurn.Accepted, c.EndTurnAccepted);
        EXPECT_EQ(endTurn.Refusal, endTurn.Accepted ? "" : text);
    }
}
