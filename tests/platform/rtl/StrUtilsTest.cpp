/*
 * Checks the string helpers: trimming, upper-casing, whole-number parsing in strict and lenient
 * forms, splitting UTF-8 into characters, and cutting long text at a character count. The UTF-8
 * tables fix which byte sequences count as one character. BoundedText is checked to cut only
 * between characters, even on megabyte inputs of invalid bytes.
 */
#include "platform/rtl/StrUtils.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Control bytes such as 0x01 and 0x1F count as blanks at either end, like spaces, tabs and line
// ends, while bytes above 127 are kept.
TEST(StrUtils, TrimRemovesBlanksAndControlCharacters)
{
    EXPECT_EQ(Trim("  Ann \t\r\n"), "Ann");
    EXPECT_EQ(Trim("\x01 a b \x1F"), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\xC3\xA9t\xC3\xA9 "), "\xC3\xA9t\xC3\xA9"); // non-ASCII bytes stay
}

// Non-ASCII letters are upper-cased too. SameTextUpper compares whole strings, so a prefix does
// not match.
TEST(StrUtils, UpperCaseIsUnicodeAware)
{
    EXPECT_EQ(UpperCase("Ann"), "ANN");
    EXPECT_EQ(UpperCase("bob-1 x.y"), "BOB-1 X.Y");
    EXPECT_EQ(UpperCase("\xC3\xA9lise"), "\xC3\x89LISE"); // élise
    EXPECT_TRUE(SameTextUpper("bob", "BOB"));
    EXPECT_FALSE(SameTextUpper("bob", "bobby"));
}

// TryStrToIntDecimal takes only an optional sign and decimal digits, while TryStrToInt also takes
// $ or 0x hex in either case. Both refuse surrounding spaces, trailing text and decimal values
// outside 32 bits. Hex up to $FFFFFFFF wraps to a negative int, so $FFFFFFFF gives -1, but
// $100000000 is refused.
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
    // StrToInt accepts what TryStrToInt accepts, but raises EConvertError where the other returns
    // an empty optional.
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_THROW(StrToInt("abc"), EConvertError);
}

// LeadingInt skips leading spaces, reads a number up to the first character that does not fit, and
// treats x, $ and 0x as hex prefixes. It returns 0 when nothing is read, when a sign is followed
// by a space, or when the value overflows.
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
    // The text ends in a lead byte that expects one more byte. The split must stop at the end and
    // return that byte as a fourth character of its own.
    const auto characters = SplitUtf8Characters("a\xC3\xA9\xE2\x82\xAC\xC3");
    ASSERT_EQ(characters.size(), 4u);
    EXPECT_EQ(characters[1], "\xC3\xA9");
    EXPECT_EQ(characters[2], "\xE2\x82\xAC");
    EXPECT_EQ(characters[3], "\xC3"); // a cut-off sequence is one character of its own
}

// A sequence is one character only if it is the shortest form of a code point up to U+10FFFF and
// not a surrogate. Otherwise each of its bytes counts alone, so a four-byte overlong form counts
// 4.
TEST(StrUtils, OnlyWellFormedSequencesAreOneCharacter)
{
    struct Case {
        const char* Bytes;
        size_t Characters;
    };
    const Case cases[] = {
        {"\x7F", 1},
        {"\xC2\x80", 1},             // U+0080, the first two-byte character
        {"\xC0\xAF", 2},             // '/' written overlong in two bytes
        {"\xC1\xBF", 2},
        {"\xE0\xA0\x80", 1},         // U+0800
        {"\xE0\x80\xAF", 3},         // '/' overlong in three bytes
        {"\xED\x9F\xBF", 1},         // U+D7FF, just below the surrogates
        {"\xED\xA0\x80", 3},         // U+D800, a surrogate
        {"\xED\xBF\xBF", 3},         // U+DFFF
        {"\xEF\xBF\xBD", 1},         // U+FFFD
        {"\xF0\x90\x80\x80", 1},     // U+10000
        {"\xF0\x80\x80\xAF", 4},     // '/' overlong in four bytes
        {"\xF4\x8F\xBF\xBF", 1},     // U+10FFFF
        {"\xF4\x90\x80\x80", 4},     // above U+10FFFF
        {"\xF5\x80\x80\x80", 4},
        {"\xFF", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitUtf8Characters(c.Bytes).size(), c.Characters) << testing::PrintToString(std::string(c.Bytes));
}

// BoundedText keeps the first 100 characters by default and appends "..." only when more follow. A
// lone or invalid byte counts as one character, so a megabyte of stray bytes is still cut at 100.
TEST(StrUtils, ABoundedTextIsCutAfterItsCharactersNeverInsideOne)
{
    const std::string hundred(100, 'x');
    const std::string accented = "\xC3\xA9"; // two bytes, one character
    const std::string clef = "\xF0\x9D\x84\x9E"; // four bytes, one character
    const std::string stray(1 << 20, '\x80'); // continuation bytes with no lead byte
    struct Case {
        std::string Text;
        std::string Bounded;
    };
    // In the last case the unfinished three-byte start counts one character per byte: 99 letters
    // plus its first byte reach 100, and its second byte is dropped.
    const Case cases[] = {
        {"", ""},
        {"7", "7"},
        {hundred, hundred},
        {hundred + "y", hundred + "..."},
        {std::string(99, 'x') + accented + "y", std::string(99, 'x') + accented + "..."},
        {std::string(99, 'x') + accented, std::string(99, 'x') + accented},
        {std::string(99, 'x') + clef + clef, std::string(99, 'x') + clef + "..."},
        {std::string(100, '\xC3') + accented, std::string(100, '\xC3') + "..."},
        {std::string(1 << 20, 'x'), hundred + "..."},
        // Bytes that start no character count one each, so a megabyte of them is cut too.
        {stray, std::string(100, '\x80') + "..."},
        {accented + stray, accented + std::string(99, '\x80') + "..."},
        {std::string(99, 'x') + "\xE2\x82", std::string(99, 'x') + "\xE2..."},
    };
    // Compared whole but printed short: a failure must not print a megabyte.
    const auto shown = [](const std::string& AText) { return testing::PrintToString(AText.substr(0, 120)); };
    for (const Case& c : cases) {
        const std::string bounded = BoundedText(c.Text);
        EXPECT_TRUE(bounded == c.Bounded) << shown(c.Text) << " (" << c.Text.size() << " bytes) gave " << shown(bounded)
                                          << " (" << bounded.size() << " bytes)";
    }
    // With a limit of 3, two two-byte characters and one letter are kept, which is five bytes
    // before "...". A limit of 0 leaves only "...".
    EXPECT_EQ(BoundedText(accented + accented + "abc", 3), accented + accented + "a...");
    EXPECT_EQ(BoundedText("abc", 0), "...");
    try {
        // 5000 nines overflow, and the error message quotes the text through the same
        // 100-character bound.
        StrToInt(std::string(5000, '9'));
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + std::string(100, '9') + "...' is not a valid integer value");
    }
}

} // namespace
