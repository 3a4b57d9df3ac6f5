/*
 * Exercises the JSON value model. It covers the text Value() gives for each kind and path lookup
 * through FindValue with dotted names and [n] indexes. It also covers the path errors lookup
 * raises, typed casts through JSONCast, and writing, escaping and deep cloning. The Parse helper
 * wraps ParseJSONValue and records a failure naming the text when it does not parse.
 */
#include "platform/json/JSON.h"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
// returning void; the value comes back null when the text fails to parse.
std::unique_ptr<TJSONValue> Parse(const char* text)
{
    auto value = ParseJSONValue(text);
    EXPECT_NE(value, nullptr) << text;
    return value;
}

TEST(JSONValue, TextReadOfEveryKind)
{
    // Numbers read as their shortest text: 5.0 gives "5", 1e3 gives "1000", and a twenty-digit
    // integer keeps every digit. The literals read as their names, and objects and arrays read as
    // the empty string.
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        {R"("Ann")", "Ann"}, {R"("")", ""}, {"5", "5"}, {"5.0", "5"}, {"-7", "-7"},
        {"16000.5", "16000.5"}, {"1e3", "1000"}, {"12345678901234567890", "12345678901234567890"},
        {"true", "true"}, {"false", "false"}, {"null", "null"}, {R"({"a":1})", ""}, {"[1,2]", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.json)->Value(), c.text) << c.json;
}

TEST(JSONValue, PathLookup)
{
    // The document holds a duplicate key "dup", a key with a dot in it and a plain string member.
    // These let the table show that the first duplicate wins, that a dot always splits the path,
    // and that a step into a number or string finds nothing.
    const auto doc = Parse(R"({
        "playerANN": {"id": 7, "hand": {"count": 2, "cards": [{"card": 3}, {"card": 51}]}},
        "inplay": {"cards": []},
        "dup": 1, "dup": 2,
        "a.b": "dotted",
        "text": "not an object"
    })");
    const struct {
        const char* path;
        const char* found; // nullptr: nothing found
    } cases[] = {
        {"playerANN.id", "7"},
        {"playerANN.hand.count", "2"},
        {" playerANN . hand . count ", "2"},
        {"playerAnn.id", nullptr},          // names are case-sensitive
        {"playerANN.hand.cards[1].card", "51"},
        {"playerANN.hand.cards[2].card", nullptr},
        {"playerANN.id.more", nullptr},     // a step on a number
        {"text.length", nullptr},           // a step on a string
        {"inplay.cards", ""},
        {"dup", "1"},                       // the first member of that name
        {"a.b", nullptr},                   // "." always steps
        {"missing", nullptr},
    };
    for (const auto& c : cases) {
        const TJSONValue* found = doc->FindValue(c.path);
        if (c.found) {
            ASSERT_NE(found, nullptr) << c.path;
            EXPECT_EQ(found->Value(), c.found) << c.path;
        } else {
            EXPECT_EQ(found, nullptr) << c.path;
        }
    }
    // An empty path names the value itself, and the free FindValue on a null root gives null.
    EXPECT_EQ(doc->FindValue(""), doc.get());
    EXPECT_EQ(FindValue(nullptr, "playerANN.id"), nullptr);
}

TEST(JSONValue, MalformedArrayIndexInAPathRaises)
{
    const auto doc = Parse(R"({"a": [1, 2]})");
    // A bad index (not a number, an unclosed bracket or a negative one) throws EJSONPathException,
    // but only when lookup gets as far as the bracket.
    EXPECT_THROW(doc->FindValue("a[x]"), EJSONPathException);
    EXPECT_THROW(doc->FindValue("a[1"), EJSONPathException);
    EXPECT_THROW(doc->FindValue("a[-1]"), EJSONPathException);
    // A lookup that fails before it reaches the bracket yields nothing.
    EXPECT_EQ(doc->FindValue("b.c[x]"), nullptr);
    // A path holding a megabyte-long name is quoted by its first hundred characters.
    try {
        doc->FindValue("a[" + std::string(1 << 20, 'x') + "]");
        ADD_FAILURE() << "no path error";
    } catch (const EJSONPathException& e) {
        // The quoted path is cut to its first hundred characters, "a[" plus 98 x's, followed by
        // "...", so a huge path never lands whole in the message.
        EXPECT_EQ(e.Message(), "Invalid JSON path: a[" + std::string(98, 'x') + "...");
    }
}

TEST(JSONValue, CastFailsOnAnotherKindOrNothing)
{
    const auto doc = Parse("[1]");
    // JSONCast throws EInvalidCast both for a value of another kind and for null, and passes for
    // the matching kind.
    EXPECT_THROW(JSONCast<TJSONObject>(doc.get()), EInvalidCast);
    EXPECT_THROW(JSONCast<TJSONObject>(nullptr), EInvalidCast);
    EXPECT_NO_THROW(JSONCast<TJSONArray>(doc.get()));
}

TEST(JSONValue, WritesEscapedTextAndClonesDeeply)
{
    TJSONObject object;
    object.AddPair("say", "a \"quoted\"\n\\ line\x01");
    object.AddPair("n", std::make_unique<TJSONNumber>(3LL));
    object.AddPair("t", std::make_unique<TJSONTrue>());
    const std::string json = object.ToJSON();
    EXPECT_EQ(json, R"({"say":"a \"quoted\"\n\\ line\u0001","n":3,"t":true})");
    // The clone writes the same JSON, and parsing the written text and writing it again gives it
    // back unchanged.
    const auto copy = object.Clone();
    EXPECT_EQ(copy->ToJSON(), json);
    EXPECT_EQ(ParseJSONValue(json)->ToJSON(), json);
}

} // namespace
