/*
 * Checks the printf-like Format over a vector of TVarRec values, the errors it raises, and the
 * shortest-text FloatToStr.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Plain %f shows two decimals and %x gives upper-case hex. An argument's own text is never scanned
// for placeholders, so "a%sb" passed to %s comes out unchanged.
TEST(Format, Placeholders)
{
    const struct {
        const char* format;
        std::vector<TVarRec> args;
        const char* text;
    } cases[] = {
        {"%s of %s [%d]", {"queen", "hearts", 36}, "queen of hearts [36]"},
        {"Looking for card at [%f,%f]", {57.0f, 80.5f}, "Looking for card at [57.00,80.50]"},
        {"[%.0f,%.0f]", {12.5, 13.49}, "[12,13]"}, // round half to even, as printf does
        {"%.0f", {-0.4}, "-0"},
        {"%d%%", {50}, "50%"},
        {"%d", {-2147483647 - 1}, "-2147483648"},
        {"%5d|%-5d|%.3d", {1, 2, 3}, "    1|2    |003"},
        {"%x", {255}, "FF"},
        {"%f", {1234567.126}, "1234567.13"},
        {"%g", {0.1}, "0.1"},
        {"%s:%d", {"Yarv Client Found Server at host", 16000}, "Yarv Client Found Server at host:16000"},
        {"no placeholders", {}, "no placeholders"},
        {"%s", {std::string("a%sb")}, "a%sb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.format, c.args), c.text) << c.format;
}

// A missing argument, a value whose type does not fit the placeholder, an unknown letter and a
// lone trailing % each raise EConvertError instead of producing text.
TEST(Format, MismatchedArgumentsRaise)
{
    EXPECT_THROW(Format("%d", {}), EConvertError);
    EXPECT_THROW(Format("%d", {1.5}), EConvertError);
    EXPECT_THROW(Format("%q", {1}), EConvertError);
    EXPECT_THROW(Format("trailing %", {}), EConvertError);
}

// Whole values drop the decimal point, and very large or small magnitudes switch to an unpadded
// upper-case exponent: 1e20 gives "1E20".
TEST(Format, FloatToStrIsShortest)
{
    EXPECT_EQ(FloatToStr(5.0), "5");
    EXPECT_EQ(FloatToStr(16000.5), "16000.5");
    EXPECT_EQ(FloatToStr(-0.25), "-0.25");
    EXPECT_EQ(FloatToStr(1e20), "1E20");
    EXPECT_EQ(FloatToStr(1e-5), "1E-5");
}

} // namespace
