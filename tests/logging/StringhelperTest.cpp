/*
 * Checks RandomString, which builds a string by drawing a given number of characters from an
 * alphabet, and its tie to the process-wide generator that RandSeed resets. Each draw yields a
 * whole character, so an alphabet of two-byte UTF-8 characters gives two bytes per draw.
 */
#include "logging/Stringhelper.h"

#include "platform/rtl/Random.h"

#include <gtest/gtest.h>

namespace {

const std::string ClientIdAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

TEST(RandomString, LengthAndAlphabet)
{
    // Zero or negative lengths and an empty alphabet all give an empty string, and a one-character
    // alphabet fixes the result.
    EXPECT_EQ(RandomString(0, ClientIdAlphabet), "");
    EXPECT_EQ(RandomString(-5, ClientIdAlphabet), "");
    EXPECT_EQ(RandomString(4, "z"), "zzzz");
    EXPECT_EQ(RandomString(3, ""), "");

    const std::string id = RandomString(32, ClientIdAlphabet);
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of(ClientIdAlphabet), std::string::npos);

    const std::string umlauts = RandomString(10, "\xC3\xA4\xC3\xB6"); // two characters, two bytes each
    ASSERT_EQ(umlauts.size(), 20u);
    for (size_t i = 0; i < umlauts.size(); i += 2)
        EXPECT_TRUE(umlauts.compare(i, 2, "\xC3\xA4") == 0 || umlauts.compare(i, 2, "\xC3\xB6") == 0);
}

TEST(RandomString, ContinuesTheProcessSequence)
{
    RandSeed(42);
    const std::string first = RandomString(5, ClientIdAlphabet);
    const std::string second = RandomString(5, ClientIdAlphabet);
    RandSeed(42);
    // Reseeding with the same value replays the sequence: ten draws equal the first five followed
    // by the next five, so every draw advances the shared generator once.
    EXPECT_EQ(RandomString(10, ClientIdAlphabet), first + second);
    EXPECT_EQ(RandomString(0, ClientIdAlphabet), ""); // draws nothing...
    RandSeed(42);
    RandomString(0, ClientIdAlphabet);
    EXPECT_EQ(RandomString(5, ClientIdAlphabet), first); // ...so the sequence is untouched
}

} // namespace
