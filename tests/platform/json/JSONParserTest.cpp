#include "platform/json/JSON.h"

#include <gtest/gtest.h>

namespace {

TEST(JSONParser, ParsesEveryKindAndKeepsMemberOrderAndDuplicates)
{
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
    EXPECT_EQ(JSONCast<TJSONNumber>(array.Items(4)).Text(), "2.50");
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
    EXPECT_EQ(ParseJSONValue(" 7 ")->Value(), "7");
    EXPECT_EQ(ParseJSONValue("\"caf\xC3\xA9\"")->Value(), "caf\xC3\xA9");
    EXPECT_EQ(ParseJSONValue(R"("a\u00e9\n")")->Value(), "a\xC3\xA9\n");
}

TEST(JSONParser, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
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
    while (longArray.size() < 10 * 1024 * 1024)
        longArray += R"({"card":12,"killingcard":-1},)";
    longArray += "0]";
    const auto array = ParseJSONValue(longArray);
    ASSERT_NE(array, nullptr);
    EXPECT_GT(JSONCast<TJSONArray>(array.get()).Count(), 300000);

    longArray.pop_back(); // truncated: no closing bracket
    EXPECT_EQ(ParseJSONValue(longArray), nullptr);
}

} // namespace
