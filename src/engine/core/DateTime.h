/// A point in time on the UTC calendar, held as 64-bit counts of 100 ns since 0001-01-01T00:00:00Z.
#pragma once

#include "engine/core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    /// Ticks of 1970-01-01T00:00:00Z, where Unix time starts.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    /// Ticks of 9999-12-31T23:59:59.9999999Z, the last representable instant.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    int64_t Ticks = 0; ///< 100 ns units since year 1, in [0, MaxTicks].

    constexpr DateTime() = default;
    /// Throws std::out_of_range for ticks outside [0, MaxTicks].
    explicit DateTime(int64_t ticks);
    /// Throws std::out_of_range for a date or time that does not exist (month 13, 30 February, hour 24).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    /// Now, from the current clock (which a test may have replaced).
    static DateTime UtcNow();
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    int64_t ToUnixSeconds() const;      ///< Floor: instants before 1970 round towards the past.
    int64_t ToUnixMilliseconds() const; ///< Floor, as ToUnixSeconds.

    int Year() const;  ///< 1 to 9999.
    int Month() const; ///< 1 to 12.
    int Day() const;   ///< 1 to 31.
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(Ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(Ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(Ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(Ticks / TimeSpan::TicksPerMillisecond % 1000); }
    Engine::DayOfWeek DayOfWeek() const;
    /// Midnight of the same day.
    DateTime Date() const { return DateTime(Ticks - Ticks % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(Ticks % TimeSpan::TicksPerDay); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    /// All of these throw std::out_of_range when the result leaves the calendar.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    /// Keeps the time of day; the day is clamped to the target month's length (31 Jan + 1 = 28/29 Feb).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(Ticks - other.Ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
    // Ordered by ticks, written out: clang-tidy takes the 0 inside a defaulted <=> for a null pointer.
    constexpr bool operator==(const DateTime&) const = default;
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return Ticks <=> other.Ticks; }

    /// The round-trip form "yyyy-MM-ddTHH:mm:ss.fffffffZ": always seven decimals and the UTC mark.
    std::string ToIsoString() const;
    /// Writes ToIsoString's 28 characters into out without allocating; returns the count written.
    size_t WriteIso(char (&out)[28]) const;

    /// Reads "yyyy-MM-dd", optionally followed by "T" (or a space) and "HH:mm[:ss[.f…]]", and then
    /// optionally "Z" or an offset "±HH:mm" / "±HHmm" that is converted to UTC. Text without a zone
    /// mark is taken as UTC. Up to seven decimals are kept; further ones are dropped. Nullopt when
    /// the text is malformed or names a date that does not exist.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// As TryParse, but throws std::invalid_argument naming the text on failure.
    static DateTime Parse(std::string_view text);
};

} // namespace Engine
