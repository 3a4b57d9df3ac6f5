/*
 * Checks the three integer readers (ReadJSONInteger, ReadJSONIntegerOrHex and ReadJSONWholeText)
 * against one table of JSON texts. Each row gives the value each reader must return, or marks that
 * it must throw EConvertError. The table shows where they differ. Only the hex reader takes "$1F"
 * and "0x10". Only the whole-text reader takes 7.0 and 1e3, whose texts are whole numbers, and it
 * refuses true and false. A null pointer fails in all three.
 */
#include "platform/json/JSONReads.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One row of the table: the JSON text and, per reader, the expected value, or nullopt when that
// reader must throw.
struct ReadCase {
    const char* json;
    std::optional<int> integer;      // game state reads
    std::optional<int> integerOrHex; // the discovery answer's port
    std::optional<int> wholeText;    // the play mode
};

TEST(JSONReads, IntegerConversions)
{
    // A named nullopt, so failing columns read as "fails" in the table.
    const std::nullopt_t fails = std::nullopt;
    const ReadCase cases[] = {
        {"7", 7, 7, 7},
        {R"("7")", 7, 7, 7},
        {"-7", -7, -7, -7},
        {"16000", 16000, 16000, 16000},
        {R"("16000")", 16000, 16000, 16000},
        {"7.0", fails, fails, 7},          // a fraction is not a whole number; its text is "7"
        {"16000.5", fails, fails, fails},
        {"1e3", fails, fails, 1000},
        {"true", 1, 1, fails},
        {"false", 0, 0, fails},
        {"null", fails, fails, fails},
        {R"({"a":1})", fails, fails, fails},
        {"[1]", fails, fails, fails},
        {R"("$1F")", fails, 31, fails},
        {R"("0x10")", fails, 16, fails},
        {R"("five")", fails, fails, fails},
        {R"(" 7")", fails, fails, fails},
        {R"("")", fails, fails, fails},
        {"2147483647", 2147483647, 2147483647, 2147483647},
        {"2147483648", fails, fails, fails},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        const auto value = ParseJSONValue(c.json);
        ASSERT_NE(value, nullptr) << c.json;
        // Every reader meets the same row through this one check, and the reader's name goes into
        // the failure text to tell the three apart.
        const auto check = [&](int (*read)(const TJSONValue*), std::optional<int> expected, const char* reader) {
            if (expected)
                EXPECT_EQ(read(value.get()), *expected) << reader << " of " << c.json;
            else
                EXPECT_THROW(read(value.get()), EConvertError) << reader << " of " << c.json;
        };
        check(&ReadJSONInteger, c.integer, "integer");
        check(&ReadJSONIntegerOrHex, c.integerOrHex, "integer or hex");
        check(&ReadJSONWholeText, c.wholeText, "whole text");
    }
}

TEST(JSONReads, NothingNeverConverts)
{
    EXPECT_THROW(ReadJSONInteger(nullptr), EConvertError);
    EXPECT_THROW(ReadJSONIntegerOrHex(nullptr), EConvertError);
    EXPECT_THROW(ReadJSONWholeText(nullptr), EConvertError);
}

} // namespace
