/*
 * Pins down the text that Format, FormatTo and FormatValue produce for numbers, enums, dates,
 * spans and types with a ToString. Most tests compare a format string and its arguments with the
 * exact expected text, and malformed or unsuitable formats must throw FormatError. The last test
 * instead compares thousands of random doubles with printf, after allowing for the two places
 * where the rules differ.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

using namespace Engine;

namespace {

// Has no ToString, so it prints as its number, 3.
enum class Phase { Idle = 3 };
enum class Named { Alpha };
const char* ToString(Named) {
    return "Alpha";
}
struct Point {
    int X, Y;
    std::string ToString() const { return Engine::Format("({0}, {1})", X, Y); }
};

} // namespace

TEST(Format, PlaceholdersIndexesAndWidths) {
    EXPECT_EQ(Format("Data mismatch! Send {0} - Recieved {1}", 10, 7), "Data mismatch! Send 10 - Recieved 7");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", "ab"), "[ab   ]");
    // The width applies after the number format: 1.50 has four characters and gets six spaces to
    // reach ten.
    EXPECT_EQ(Format("{0,-5}: {1,-10:0.00}|", "x", 1.5), "x    : 1.50      |");
    EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
    EXPECT_EQ(Format("{0} {1} {2} {3}", true, 'c', std::string("s"), Phase::Idle), "True c s 3");
    EXPECT_EQ(Format("{0} {1}", Named::Alpha, Point{1, 2}), "Alpha (1, 2)");
}

TEST(Format, MalformedFormatsThrow) {
    // "{1}" is well formed but fails too, since only argument 0 is passed.
    for (const char* bad : {"{0", "{}", "{a}", "x}", "{1}", "{0,}", "{0:{}"})
        EXPECT_THROW(Format(bad, 1), FormatError) << bad;
}

TEST(Format, NumberFormats) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    // Up to three sections split by semicolons serve positive, negative and zero values; the
    // negative one supplies its own sign, so -1.5 gives (1.50). A comma after the last digit place
    // divides by a thousand: 1234567 becomes 1234.567 and prints as 1,235k. A percent sign
    // multiplies by 100.
    const Case cases[] = {
        {"{0:0.00}", 2, "2.00"},
        {"{0:0.00}", 1.005, "1.00"}, // the double just below 1.005
        {"{0:0.0}", 12.25, "12.3"},  // an exact tie rounds away from zero
        {"{0:0}", -2.5, "-3"},
        {"{0:0.0}", -0.04, "0.0"}, // no sign on a value that rounds to zero
        {"{0:00.0}", 5.05, "05.0"},
        {"{0:000}", 7, "007"},
        {"{0:0.##}", 3.14159, "3.14"},
        {"{0:0.##}", 3, "3"},
        {"{0:#,##0}", 1234567.8, "1,234,568"},
        {"{0:#,##0}", 0, "0"},
        {"{0:#,##0.00}", -1234.5, "-1,234.50"},
        {"{0:0.0 km}", 12.34, "12.3 km"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:#,##0,k}", 1234567, "1,235k"},
        {"{0:0.00;(0.00);zero}", -1.5, "(1.50)"},
        {"{0:0.00;(0.00);zero}", 0, "zero"},
        {"{0:N0}", 1234567.5, "1,234,568"},
        {"{0:n2}", 1234.567, "1,234.57"},
        {"{0:F1}", 2.25, "2.3"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F3}", -1e-9, "0.000"},
        {"{0:E2}", 12345, "1.23E+004"},
        {"{0:P1}", 0.1234, "12.3 %"},
        {"{0}", 0.1, "0.1"},
        {"{0}", 1.0 / 3, "0.3333333333333333"},
        {"{0}", 1e20, "1E+20"},
        {"{0}", 1e-7, "1E-07"},
        {"{0}", -0.0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format << " " << c.value;
    // A float prints with the shortest digits that identify it as a float; widened to double
    // first, it would show as 0.10000000149011612.
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0}", 16.6f), "16.6");
    EXPECT_EQ(Format("{0:0.00}", 0.125f), "0.13");
    EXPECT_EQ(Format("{0} {1}", std::nan(""), -INFINITY), "NaN -Infinity");
}

TEST(Format, IntegerFormats) {
    EXPECT_EQ(Format("{0:D2}", 1), "01");
    // The precision counts digits only, so the sign comes on top of the three.
    EXPECT_EQ(Format("{0:D3}", -5), "-005");
    EXPECT_EQ(Format("{0:X}", 255), "FF");
    EXPECT_EQ(Format("{0:x8}", -1), "ffffffff");
    // The magnitude of INT64_MIN doesn't fit in an int64_t, so negating the value before printing
    // would overflow.
    EXPECT_EQ(Format("{0:N0}", INT64_MIN), "-9,223,372,036,854,775,808");
    EXPECT_EQ(Format("{0}", UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(Format("{0:0000}", 42u), "0042");
    EXPECT_EQ(Format("{0:F2}", 3), "3.00");
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
    EXPECT_THROW(Format("{0:Q}", 1), FormatError);
}

TEST(Format, DatesAndSpans) {
    DateTime t(2026, 3, 4, 5, 6, 7, 89);
    EXPECT_EQ(Format("[{0:O}] {1} | {2}", t, "msg", "trace"), "[2026-03-04T05:06:07.0890000Z] msg | trace");
    EXPECT_EQ(Format("{0:yyyy-MM-dd HH:mm:ss.fff}", t), "2026-03-04 05:06:07.089");
    EXPECT_EQ(Format("{0:ddd d MMM yy h tt}", t), "Wed 4 Mar 26 5 AM");
    TimeSpan s(1, 2, 3, 4, 500);
    EXPECT_EQ(Format("{0}", s), "1.02:03:04.5000000");
    // In a span format a literal colon or dot needs a backslash, doubled here for C++; the bare
    // colon below throws. The span's one day is left out because the format doesn't ask for it.
    EXPECT_EQ(Format("{0:hh\\:mm\\:ss\\.ff}", s), "02:03:04.50");
    EXPECT_THROW(Format("{0:hh:mm}", s), FormatError);
}

TEST(Format, FixedBufferTruncatesAndTerminates) {
    char buffer[8];
    EXPECT_EQ(FormatTo(buffer, "{0:0.00}", 3.14159), 4u);
    EXPECT_STREQ(buffer, "3.14");
    // The full text has ten characters. Seven fit beside the terminator, and the result counts
    // those stored, not the full length as snprintf would.
    EXPECT_EQ(FormatTo(buffer, "{0}-{1}", 1234567, 89), 7u);
    EXPECT_STREQ(buffer, "1234567");
}

TEST(Format, FixedDigitsAgreeWithPrintfAwayFromTies) {
    // Random doubles over a wide range of magnitudes against printf, which also rounds the exact
    // binary value.
    std::mt19937_64 random(12345);
    // Gives magnitudes from about 2^-80 to 2^59; the fixed seed lets a failure be repeated.
    std::uniform_real_distribution<double> exponent(-80, 60);
    for (int i = 0; i < 5000; ++i) {
        double v = std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(random),
                              static_cast<int>(exponent(random)));
        if (i % 2) v = -v;
        for (int decimals : {0, 3, 9}) {
            // printf breaks exact ties to even where we go away from zero: leave those out.
            char exact[700];
            std::snprintf(exact, sizeof(exact), "%.120f", v);
            // What remains after the kept decimals: 2.5 with none kept leaves a 5 and zeros, which
            // is a tie, while 2.51 leaves 51 and zeros and is compared.
            std::string rest = std::string(exact).substr(std::string(exact).find('.') + 1 + decimals);
            if (rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos) continue;
            char expected[512];
            std::snprintf(expected, sizeof(expected), "%.*f", decimals, v);
            std::string e = expected;
            // printf keeps the minus on a value that rounds to zero, and the formatter drops it.
            if (e.find_first_not_of("-0.") == std::string::npos && e[0] == '-') e.erase(0, 1); // "-0.000"
            ASSERT_EQ(FormatValue(v, "F" + std::to_string(decimals)), e) << v;
        }
    }
}
