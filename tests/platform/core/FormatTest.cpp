/*
 * Compares the text made by each Format function, and the result of its rounding helper, with
 * tables of inputs and expected results. The rows concentrate on the edges: the smallest integer,
 * ties, negative zero, values that are not finite, and the points where the notation changes.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

TEST(FormatTest, IntIsPlainDecimal) {
    EXPECT_EQ("0", Format::Int(0));
    EXPECT_EQ("1234567", Format::Int(1234567));
    EXPECT_EQ("-42", Format::Int(-42));
    // The smallest value has no positive counterpart in its type, so code that simply negates it
    // first would overflow.
    EXPECT_EQ("-9223372036854775808", Format::Int(std::numeric_limits<long long>::min()));
}

TEST(FormatTest, ZeroPadFillsToTheWidthWithTheSignInFront) {
    struct Case {
        long long value;
        int width;
        const char* text;
    };
    // The width counts digits and not the sign, so -5 at width 2 becomes -05. Longer numbers are
    // never cut, and a width of zero or less adds nothing. The last row has 19 digits and gains
    // one zero.
    const Case cases[] = {
        {5, 2, "05"},
        {7, 3, "007"},
        {0, 2, "00"},
        {123, 2, "123"},
        {-5, 2, "-05"},
        {-123, 2, "-123"},
        {42, 0, "42"},
        {9, -3, "9"},
        {std::numeric_limits<long long>::min(), 20, "-09223372036854775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, Format::ZeroPad(c.value, c.width)) << c.value;
}

TEST(FormatTest, FixedPrintsExactlyTheGivenDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // A negative number of decimals counts as zero. The minus sign goes only when the rounded
    // result is zero: -0.001 loses it, -0.5 keeps it.
    const Case cases[] = {
        {3.14159, 2, "3.14"},
        {2.0, 2, "2.00"},
        {0.125, 2, "0.12"},  // 0.125 is exact, so printf's round-half-even shows
        {0.375, 2, "0.38"},
        {2.675, 2, "2.67"},  // stored just below 2.675
        {-1.5, 0, "-2"},
        {1234.5678, 1, "1234.6"},
        {-0.001, 2, "0.00"},  // no "-0.00" on screen
        {-0.0, 1, "0.0"},
        {-0.5, 3, "-0.500"},
        {7, -1, "7"},
        {std::nan(""), 2, "NaN"},
        {-std::numeric_limits<double>::infinity(), 2, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, Format::Fixed(c.value, c.decimals)) << c.value;
}

TEST(FormatTest, GeneralShowsUpToSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Plain notation covers 0.0001 up to seven digits before the point. 9999999 stays plain, while
    // 1e7 and 0.00001 switch to an exponent of at least two digits.
    const Case cases[] = {
        {1.0f, "1"},
        {0.5f, "0.5"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {1.1f, "1.1"},
        {100.0f, "100"},
        {3.14159265f, "3.141593"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {1.5e20f, "1.5E+20"},
        {3e38f, "3E+38"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {0.00001f, "1E-05"},
        {-0.0000123f, "-1.23E-05"},
        {1e-40f, "9.999946E-41"},  // a denormal, shown as stored
        {0.0f, "0"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, Format::General(c.value)) << c.text;
}

TEST(FormatTest, GeneralPicksTheFormAfterRounding) {
    // Both round up to the next power of ten at seven digits, which decides the form.
    EXPECT_EQ("1000000", Format::General(999999.97f));
    // The stored value lies just below 0.0001, so its exponent before rounding is -5, which would
    // select the E form.
    EXPECT_EQ("0.0001", Format::General(0.000099999999f));
    EXPECT_EQ("1E-05", Format::General(0.0000099999999f));
}

TEST(FormatTest, RoundToEvenSendsHalvesToTheEvenNeighbour) {
    struct Case {
        double value, rounded;
    };
    // From 2 to the power 52 upwards a double has no fraction left. The last row is that power
    // plus one, which adding 0.5 and taking the floor would change.
    const Case cases[] = {
        {2.5, 2},   {3.5, 4}, {-2.5, -2},   {-3.5, -4},
        {0.5, 0},   {1.5, 2}, {2.4, 2},     {2.6, 3},
        {-2.6, -3}, {7, 7},   {1e16, 1e16}, {4503599627370497.0, 4503599627370497.0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rounded, Format::RoundToEven(c.value)) << c.value;
    // NaN never equals itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(Format::RoundToEven(std::nan(""))));
}

TEST(FormatTest, UrlEscapeIsFormStyle) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A space becomes a plus, so a real plus has to be escaped. Text beyond ASCII is escaped byte
    // by byte, which gives two escapes for the accented letter.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"hello world", "hello+world"},
        {"a+b=c&d", "a%2Bb%3Dc%26d"},
        {"100%/?#", "100%25%2F%3F%23"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"\xF0\x9F\x8E\xAE!", "%F0%9F%8E%AE%21"},
        {"line\nbreak", "line%0Abreak"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, Format::UrlEscape(c.in)) << c.in;
    // The length is given because a view made from the bare literal would end at the zero byte and
    // be empty.
    EXPECT_EQ("%00x", Format::UrlEscape(std::string_view("\0x", 2)));
}

}  // namespace
}  // namespace platform
