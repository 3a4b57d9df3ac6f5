/*
 * Tests ParseJSONValue and the tree it returns. A parse yields null unless the text is exactly one
 * well-formed JSON value within MaxJSONDepth. When it succeeds, members keep their order and
 * duplicates, number texts stay as written, and ToJSON gives back the input. The later tests check
 * that the parser reads only the bytes it is handed, that a tree's strings outlive later parses,
 * and that a parsed tree can be edited, cloned, moved and nested. The last test parses on several
 * threads at once while they share one tree.
 */
#include "platform/json/JSON.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

TEST(JSONParser, ParsesEveryKindAndKeepsMemberOrderAndDuplicates)
{
    // The key "b" appears twice, so the object keeps three pairs instead of merging them.
    const auto value = ParseJSONValue(R"({"b":1,"a":[true,false,null,"x",2.50],"b":{"c":-3}})");
    ASSERT_NE(value, nullptr);
    const auto& root = JSONCast<TJSONObject>(value.get());
    ASSERT_EQ(root.Count(), 3);
    EXPECT_EQ(root.Pairs(0).JsonString, "b");
    EXPECT_EQ(root.Pairs(1).JsonString, "a");
    EXPECT_EQ(root.Pairs(2).JsonString, "b");
    EXPECT_EQ(root.GetValue("b")->Value(), "1"); // the first of duplicate keys
    const auto& array = JSONCast<TJSONArray>(root.GetValue("a"));
    ASSERT_EQ(array.Count(), 5);
    EXPECT_NE(dynamic_cast<const TJSONTrue*>(array.Items(0)), nullptr);
    EXPECT_NE(dynamic_cast<const TJSONFalse*>(array.Items(1)), nullptr);
    EXPECT_NE(dynamic_cast<const TJSONNull*>(array.Items(2)), nullptr);
    // A number keeps its source text: "2.50" is not rewritten as 2.5.
    EXPECT_EQ(JSONCast<TJSONNumber>(array.Items(4)).Text(), "2.50");
    // ToJSON writes the input back exactly, duplicate keys and number text included.
    EXPECT_EQ(value->ToJSON(), R"({"b":1,"a":[true,false,null,"x",2.50],"b":{"c":-3}})");
}

TEST(JSONParser, RefusesTextThatIsNotOneJSONValue)
{
    const char* const refused[] = {
        "", " ", "Hello", "{", R"({"a":1)", R"({"a":1}})", R"({"a":1} x)", R"({"a":})", "[1,]",
        "'a'", "{a:1}", "01", "1.", "NaN", "\"\xC3\x28\"", "\"unterminated",
    };
    for (const char* text : refused)
        EXPECT_EQ(ParseJSONValue(text), nullptr) << text;
}

TEST(JSONParser, ScalarsAndSurroundingBlanksAreValidDocuments)
{
    // A bare scalar with blanks around it is a complete document.
    EXPECT_EQ(ParseJSONValue(" 7 ")->Value(), "7");
    EXPECT_EQ(ParseJSONValue("\"caf\xC3\xA9\"")->Value(), "caf\xC3\xA9");
    EXPECT_EQ(ParseJSONValue(R"("a\u00e9\n")")->Value(), "a\xC3\xA9\n");
}

TEST(JSONParser, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    // Each of the 100000-level inputs must come back as null instead of overflowing the stack,
    // whether or not it is closed.
    const int depth = 100000;
    const std::string arrays = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_EQ(ParseJSONValue(arrays), nullptr);

    std::string objects;
    for (int i = 0; i < depth; ++i)
        objects += R"({"a":)";
    objects += "1" + std::string(depth, '}');
    EXPECT_EQ(ParseJSONValue(objects), nullptr);

    const std::string truncated = std::string(depth, '[');
    EXPECT_EQ(ParseJSONValue(truncated), nullptr);

    // Exactly MaxJSONDepth levels are still accepted, so the limit includes that depth.
    const std::string allowed = std::string(MaxJSONDepth, '[') + std::string(MaxJSONDepth, ']');
    EXPECT_NE(ParseJSONValue(allowed), nullptr);
}

TEST(JSONParser, ReadsTenMegabyteDocuments)
{
    const std::string longString = "\"" + std::string(10 * 1024 * 1024, 'x') + "\"";
    const auto value = ParseJSONValue(longString);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Value().size(), 10u * 1024 * 1024);

    std::string longArray = "[";
    // Each element is 29 characters, so about 10 * 1024 * 1024 / 29 ≈ 361000 elements are
    // appended, well over 300000.
    while (longArray.size() < 10 * 1024 * 1024)
        longArray += R"({"card":12,"killingcard":-1},)";
    // The "0]" closes the array after the last element's trailing comma.
    longArray += "0]";
    const auto array = ParseJSONValue(longArray);
    ASSERT_NE(array, nullptr);
    EXPECT_GT(JSONCast<TJSONArray>(array.get()).Count(), 300000);

    // pop_back removes the closing ']', which leaves the array open.
    longArray.pop_back(); // truncated: no closing bracket
    EXPECT_EQ(ParseJSONValue(longArray), nullptr);
}

TEST(JSONParser, RefusesMalformedStructureInsideValidLookingText)
{
    // simdjson checks the structure only where it is walked, and skips what is left unread
    // leniently: a string followed by a colon passes for a member name, a brace for its end.
    const char* const refused[] = {
        R"(["a":1}])", R"([["x"],"k":"v"}])", R"({"a":["k":"v"}]})", R"([1,"k":2},3])", R"({"a":"b":1})",
        R"(["a" "b"])", R"([1:2])", R"({"a":1,"b"})", R"([{"a":1])", R"([1]])", R"({"a":[}})", R"([1,{"b":2,}])",
    };
    for (const char* text : refused)
        EXPECT_EQ(ParseJSONValue(text), nullptr) << text;
}

TEST(JSONParser, ReadsOnlyTheTextItIsGiven)
{
    // The parser reads past the end of what it is handed. The caller's text may end where its
    // memory ends (the sanitizer build sees a read past it) or go on with other text.
    for (const std::string_view text : {R"({"a":[1,"x"]})", "123", R"("text")"}) {
        // The buffer is exactly the text's size with no terminator after it, so any read past the
        // end leaves the allocation.
        const auto exact = std::make_unique<char[]>(text.size());
        std::memcpy(exact.get(), text.data(), text.size());
        const auto value = ParseJSONValue({exact.get(), text.size()});
        ASSERT_NE(value, nullptr) << text;
        EXPECT_EQ(value->ToJSON(), text);
    }
    const std::string_view more = R"({"a":1}{"b":2} 12345 "text")";
    // The first 7 characters are exactly {"a":1}; taking one fewer leaves the object unclosed.
    EXPECT_EQ(ParseJSONValue(more.substr(0, 7))->ToJSON(), R"({"a":1})");
    EXPECT_EQ(ParseJSONValue(more.substr(0, 6)), nullptr);
    // Characters 15 and 16 are the start of 12345; the parser must stop at "12" instead of reading
    // on.
    EXPECT_EQ(ParseJSONValue(more.substr(15, 2))->Value(), "12");
    EXPECT_EQ(ParseJSONValue(more.substr(21, 5)), nullptr); // "text without its closing quote
    // A leading UTF-8 byte order mark is skipped, not refused.
    EXPECT_EQ(ParseJSONValue("\xEF\xBB\xBF[1]")->ToJSON(), "[1]"); // a byte order mark
}

TEST(JSONParser, ATreeKeepsItsTextsAfterTheNextParse)
{
    // Names and strings with and without escapes, names longer than a string's inline buffer.
    const struct {
        const char* json;
        const char* written;
    } cases[] = {
        {R"({"a name longer than sixteen":"plain text","n":-1234567890123456789012.5e-3,"list":[{"k":"v"}]})",
            R"({"a name longer than sixteen":"plain text","n":-1234567890123456789012.5e-3,"list":[{"k":"v"}]})"},
        {R"({"a name longer than sixteen\u00e9":"caf\u00e9","k\ty":"\"q\"","list":[{"k":"v\n"}]})",
            "{\"a name longer than sixteen\xC3\xA9\":\"caf\xC3\xA9\",\"k\\ty\":\"\\\"q\\\"\",\"list\":[{\"k\":\"v\\n\"}]}"},
    };
    for (const auto& c : cases) {
        const auto tree = ParseJSONValue(c.json);
        ASSERT_NE(tree, nullptr) << c.json;
        // The second parse runs before the first tree is written out, so it shows that the first
        // tree's names and strings do not depend on memory the parser reuses.
        const auto other = ParseJSONValue(R"({"other name":"with \\ escape","x":[99999,"zzzzzzzzzzzzzzzzzzzzzzz"]})");
        EXPECT_EQ(tree->ToJSON(), c.written);
        const auto& object = JSONCast<TJSONObject>(tree.get());
        for (const TJSONPair& pair : object.Members())
            EXPECT_EQ(object.GetValue(pair.JsonString), pair.JsonValue.get()) << pair.JsonString;
        EXPECT_EQ(JSONCast<TJSONObject>(JSONCast<TJSONArray>(object.GetValue("list")).Items(0)).Pairs(0).JsonString, "k");
    }
}

TEST(JSONParser, AParsedDocumentCanBeChangedCopiedAndHandedOn)
{
    const char* const text = R"({"a":[1,"x"],"b":{"c":true}})";
    auto parsed = ParseJSONValue(text);
    // The clone is taken before the edits below, and it still writes the original text at the end.
    const auto copy = parsed->Clone();

    auto& root = dynamic_cast<TJSONObject&>(*parsed);
    // AddPair appends, so the new pair comes after the parsed ones.
    root.AddPair("d", "new");
    EXPECT_EQ(root.ToJSON(), R"({"a":[1,"x"],"b":{"c":true},"d":"new"})");
    EXPECT_EQ(root.Pairs(0).JsonString, "a");
    EXPECT_EQ(root.Pairs(2).JsonString, "d");

    auto array = ParseJSONValue("[1,2]");
    dynamic_cast<TJSONArray&>(*array).Add(std::make_unique<TJSONNull>());
    EXPECT_EQ(array->ToJSON(), "[1,2,null]");

    TJSONObject holder;
    // AddPair returns the object, which allows chaining, and takes ownership of each parsed tree
    // moved into it.
    holder.AddPair("doc", std::move(parsed)).AddPair("list", std::move(array));
    EXPECT_EQ(holder.ToJSON(), R"({"doc":{"a":[1,"x"],"b":{"c":true},"d":"new"},"list":[1,2,null]})");
    EXPECT_EQ(copy->ToJSON(), text);

    // A moved root takes its document's memory along; what is left behind is empty.
    auto source = ParseJSONValue(text);
    TJSONObject moved(std::move(dynamic_cast<TJSONObject&>(*source)));
    // The moved-from object is left with no members.
    EXPECT_EQ(source->ToJSON(), "{}");
    // The source is freed before the moved object is read, which shows the moved object no longer
    // depends on it.
    source.reset();
    EXPECT_EQ(moved.ToJSON(), text);
    EXPECT_EQ(moved.Members()[1].JsonString, "b");
}

TEST(JSONParser, ThreadsParseAndReadAtTheSameTime)
{
    const auto shared = ParseJSONValue(R"({"one":1,"two":2,"three":3,"four":4})");
    const auto& sharedObject = JSONCast<TJSONObject>(shared.get());
    // The threads all add to the counter at once, so it is atomic.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Members are named on first use, by whichever thread comes first.
            if (sharedObject.Members()[static_cast<size_t>(t)].JsonValue->Value() != std::to_string(t + 1)
                || sharedObject.Pairs(3).JsonString != "four")
                ++wrong;
            // For example, thread 2 parses {"thread":2,"cards":[777]} and expects the same text
            // back each time.
            const std::string text = R"({"thread":)" + std::to_string(t) + R"(,"cards":[)" + std::string(t + 1, '7') + "]}";
            for (int i = 0; i < 300; ++i) {
                const auto value = ParseJSONValue(text);
                if (!value || value->ToJSON() != text)
                    ++wrong;
            }
        });
    }
    // Every thread is joined before the counter is read, so all of its updates are counted.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
