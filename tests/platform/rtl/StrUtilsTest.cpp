#include "platform/rtl/StrUtils.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(StrUtils, TrimRemovesBlanksAndControlCharacters)
{
    EXPECT_EQ(Trim("  Ann \t\r\n"), "Ann");
    EXPECT_EQ(Trim("\x01 a b \x1F"), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\xC3\xA9t\xC3\xA9 "), "\xC3\xA9t\xC3\xA9"); // non-ASCII bytes stay
}

TEST(StrUtils, UpperCaseIsUnicodeAware)
{
    EXPECT_EQ(UpperCase("Ann"), "ANN");
    EXPECT_EQ(UpperCase("bob-1 x.y"), "BOB-1 X.Y");
    EXPECT_EQ(UpperCase("\xC3\xA9lise"), "\xC3\x89LISE"); // élise
    EXPECT_TRUE(SameTextUpper("bob", "BOB"));
    EXPECT_FALSE(SameTextUpper("bob", "bobby"));
}

TEST(StrUtils, WholeNumberConversions)
{
    const struct {
        const char* text;
        std::optional<int> decimal;
        std::optional<int> decimalOrHex;
    } cases[] = {
        {"12", 12, 12},        {"-7", -7, -7},         {"+5", 5, 5},
        {"$1F", {}, 31},       {"0x1f", {}, 31},       {"0X10", {}, 16},
        {"12abc", {}, {}},     {" 12", {}, {}},        {"12 ", {}, {}},
        {"", {}, {}},          {"-", {}, {}},          {"$", {}, {}},
        {"2147483647", 2147483647, 2147483647},        {"2147483648", {}, {}},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"$FFFFFFFF", {}, -1}, {"$100000000", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TryStrToIntDecimal(c.text), c.decimal) << c.text;
        EXPECT_EQ(TryStrToInt(c.text), c.decimalOrHex) << c.text;
    }
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_THROW(StrToInt("abc"), EConvertError);
}

TEST(StrUtils, LeadingIntegerRead)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},  {"12abc", 12}, {"-7", -7},   {"$1F", 31},   {"x1F", 31},  {"0x1F", 31},
        {"abc", 0},  {"", 0},       {"   42", 42}, {"+3 cards", 3}, {"- 3", 0}, {"99999999999", 0},
        {"7.9", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
}

TEST(StrUtils, SplitsUtf8IntoCharactersWithoutReadingPastTheEnd)
{
    const auto characters = SplitUtf8Characters("a\xC3\xA9\xE2\x82\xAC\xC3");
    ASSERT_EQ(characters.size(), 4u);
    EXPECT_EQ(characters[1], "\xC3\xA9");
    EXPECT_EQ(characters[2], "\xE2\x82\xAC");
    EXPECT_EQ(characters[3], "\xC3"); // a cut-off sequence is one character of its own
}

} // namespace
