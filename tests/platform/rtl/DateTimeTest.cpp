/*
 * Checks the replaceable clock and the day-count date encoding. Dates count days from 1899-12-30,
 * with the time of day as the fraction. SecondsBetween returns whole seconds whichever argument is
 * earlier.
 */
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, ClockCanBeSetAndRestored)
{
    const TDateTime frozen = EncodeDateTime(2026, 12, 16, 10, 0, 0, 0);
    // A non-null function replaces what Now returns; nullptr restores the system clock, which must
    // then read later than a date 1000 days before the frozen one.
    SetNowFunction([frozen] { return frozen; });
    EXPECT_EQ(Now(), frozen);
    SetNowFunction(nullptr);
    EXPECT_GT(Now(), frozen - 1000);
}

TEST(DateTime, OriginAndSecondsBetween)
{
    EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30, 0, 0, 0, 0), 0.0);
    // 2.5 is two days after the origin, plus half a day for noon.
    EXPECT_DOUBLE_EQ(EncodeDateTime(1900, 1, 1, 12, 0, 0, 0), 2.5);
    const TDateTime start = EncodeDateTime(2026, 12, 16, 10, 0, 0, 0);
    const struct {
        TDateTime other;
        long long seconds;
    } cases[] = {
        {EncodeDateTime(2026, 12, 16, 10, 0, 0, 999), 0},
        {EncodeDateTime(2026, 12, 16, 10, 0, 4, 500), 4},
        {EncodeDateTime(2026, 12, 16, 10, 0, 5, 0), 5},
        {EncodeDateTime(2026, 12, 16, 9, 59, 57, 0), 3}, // a clock that went back
    };
    // Partial seconds are dropped, not rounded: 4.5 s gives 4 and 999 ms gives 0, and a time
    // before the start gives the same positive count.
    for (const auto& c : cases)
        EXPECT_EQ(SecondsBetween(c.other, start), c.seconds);
}

TEST(DateTime, TextHoldsDateAndTime)
{
    const std::string text = DateTimeToStr(EncodeDateTime(2026, 12, 16, 22, 51, 26, 0));
    EXPECT_NE(text.find("22:51:26"), std::string::npos) << text;
    EXPECT_NE(text.find("16"), std::string::npos) << text;
}

} // namespace
