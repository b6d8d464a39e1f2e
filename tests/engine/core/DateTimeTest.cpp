/*
 * Checks calendar dates and time spans that both count in ticks, ten million to a second: fields,
 * arithmetic, Unix time and ISO text. Values go through a conversion and back, or are compared
 * with one built directly from its parts. Results outside the range must throw rather than wrap,
 * while bad text gives an empty result from TryParse and an exception from Parse.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(DateTime, CalendarFieldsRoundTripThroughTicks) {
    // Leap days, century rules and the ends of the range.
    struct Case {
        int y, m, d;
        DayOfWeek weekday;
    };
    const Case cases[] = {{1, 1, 1, DayOfWeek::Monday},
                          {1970, 1, 1, DayOfWeek::Thursday},
                          {2000, 2, 29, DayOfWeek::Tuesday},
                          {2024, 12, 31, DayOfWeek::Tuesday},
                          {9999, 12, 31, DayOfWeek::Friday}};
    for (const Case& c : cases) {
        DateTime t(c.y, c.m, c.d, 23, 59, 58, 999);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.DayOfWeek(), c.weekday) << c.y;
        EXPECT_EQ(t.Millisecond(), 999);
        EXPECT_EQ(DateTime(t.Ticks), t);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks, DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(9999, 12, 31).Add(TimeSpan(TimeSpan::TicksPerDay - 1)).Ticks, DateTime::MaxTicks);
    // 1900 divides by 100 but not by 400, so it has no 29 February, unlike 2000 in the table
    // above.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
}

TEST(DateTime, ArithmeticAndUnixTime) {
    DateTime a(2026, 1, 31, 12);
    // 31 January plus a month is clamped to the last day February has, 28 in 2026.
    EXPECT_EQ(a.AddMonths(1), DateTime(2026, 2, 28, 12));
    EXPECT_EQ(a.AddMonths(-13), DateTime(2024, 12, 31, 12));
    EXPECT_EQ(a.AddDays(1.5) - a, TimeSpan::FromHours(36));
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixMilliseconds(), -1);
    // Seconds round down, not towards zero: -1 ms lies in second -1, where plain integer division
    // would give 0.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'700'000'000).ToIsoString(), "2023-11-14T22:13:20.0000000Z");
}

TEST(DateTime, IsoTextRoundTripsAndParsesOffsets) {
    DateTime t = DateTime(2026, 12, 29, 4, 5, 6).AddTicks(1234567);
    EXPECT_EQ(t.ToIsoString(), "2026-12-29T04:05:06.1234567Z");
    EXPECT_EQ(DateTime::Parse(t.ToIsoString()), t);
    EXPECT_EQ(DateTime::Parse("2026-12-29T04:05:06.123Z"), DateTime(2026, 12, 29, 4, 5, 6, 123));
    EXPECT_EQ(DateTime::Parse("2026-12-29T06:05:06+02:00"), DateTime(2026, 12, 29, 4, 5, 6));
    // The offset may lack its colon and the time its seconds; 00:30 at one hour behind UTC is
    // 01:30.
    EXPECT_EQ(DateTime::Parse("2026-12-29T00:30-0100"), DateTime(2026, 12, 29, 1, 30));
    EXPECT_EQ(DateTime::Parse("2026-12-29"), DateTime(2026, 12, 29));
    // Digits past the seventh are cut off; rounding would give 1234568 ticks.
    EXPECT_EQ(DateTime::Parse("2026-12-29T04:05:06.123456789Z"),
              DateTime(2026, 12, 29, 4, 5, 6).AddTicks(1234567));
    // The last text is well formed, but its offset moves the time to before year 1.
    for (const char* bad : {"", "2026-12-29T", "2026-02-30", "2026-12-29T24:00:00Z", "2026-12-29T04:05:06Zx",
                            "26-12-29", "2026-12-29T04:05:06.Z", "0001-01-01T00:00:00+01:00"})
        EXPECT_FALSE(DateTime::TryParse(bad).has_value()) << bad;
    try {
        DateTime::Parse("yesterday");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("yesterday"), std::string::npos);
    }
}

TEST(TimeSpan, PartsTextAndOverflow) {
    TimeSpan s = -TimeSpan(0, 1, 30, 0);
    // Each part carries the sign of the whole span, so minus 90 minutes reads as -1 and -30.
    EXPECT_EQ(s.Hours(), -1);
    EXPECT_EQ(s.Minutes(), -30);
    EXPECT_DOUBLE_EQ(s.TotalMinutes(), -90);
    EXPECT_EQ(s.ToString(), "-01:30:00");
    EXPECT_EQ(TimeSpan::TryParse("-01:30:00"), s);
    EXPECT_EQ(TimeSpan::TryParse("2.03:04:05.5"), TimeSpan(2, 3, 4, 5, 500));
    // The smallest span has no positive counterpart in 64 bits, so its text can't be made by
    // negating it first.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
    EXPECT_FALSE(TimeSpan::TryParse("1:2:3").has_value());
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.00004), TimeSpan(10000));
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::out_of_range);
    EXPECT_THROW(-TimeSpan::MinValue(), std::out_of_range);
}
