/*
 * Turns tick counts into calendar fields and text, and back. Dates pass through a day number:
 * DaysFromCivil and CivilFromDays are inverses, and the time of day is the remainder of the ticks
 * within a day. Results become a DateTime through the constructors, which throw when the value is
 * off the calendar. TryParse checks its fields and the final range beforehand, so bad text gives
 * nullopt rather than an exception.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Clock.h"

#include <stdexcept>

#include <fmt/core.h>

namespace Engine {

namespace {

constexpr int64_t DaysTo1970 = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Day count of a proleptic Gregorian date, counted from 0001-01-01 = day 0. Shifting the year
// to start in March puts the leap day last, so every era of 400 years has the same layout.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year. For 2024-02-29 y becomes 2023,
    // era 5 and yoe 23; doy is 365 and doe 8765, which gives day 19782 from 1970.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month. The
    // unsigned -3 wraps around, and the sum still comes out right.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFromUnix = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysFromUnix + DaysTo1970;
}

// Undoes DaysFromCivil. With doe 8765, yoe is 23, doy 365 and mp 11, which gives day 29, month 2
// and, after the January and February correction, year 2024.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    int64_t z = days - DaysTo1970 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days passed so far in the era, so that dividing by 365 gives
    // the year even on a leap year's last day.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

void CheckTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("DateTime is out of range");
}

// Rounds towards minus infinity where C++ division rounds towards zero: -15 by 10 gives -2, not
// -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A cursor over the text being parsed. Both methods consume characters only on success, so a
// caller can try one alternative after another at the same place.
struct Reader {
    std::string_view Text;
    // Needs exactly the given count of digits and takes no sign, so values are never negative. On
    // failure value may hold a partial result.
    bool Number(int digits, int& value) {
        if (Text.size() < static_cast<size_t>(digits)) return false;
        value = 0;
        for (int i = 0; i < digits; ++i) {
            char c = Text[i];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        Text.remove_prefix(digits);
        return true;
    }
    bool Char(char c) {
        if (Text.empty() || Text.front() != c) return false;
        Text.remove_prefix(1);
        return true;
    }
};

} // namespace

DateTime::DateTime(int64_t ticks) : Ticks(ticks) {
    CheckTicks(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month is tested before the day because DaysInMonth throws its own error for a bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range(fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} is not a date", year,
                                            month, day, hour, minute, second, millisecond));
    Ticks = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
                TimeSpan::TicksPerDay +
            hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
            second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    return Clock::UtcNow();
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The limits are compared in seconds, before the multiplication, so a huge input cannot
    // overflow the tick count.
    if (seconds < -UnixEpochTicks / TimeSpan::TicksPerSecond ||
        seconds > (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond)
        throw std::out_of_range("Unix time is out of range");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    if (milliseconds < -UnixEpochTicks / TimeSpan::TicksPerMillisecond ||
        milliseconds > (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond)
        throw std::out_of_range("Unix time is out of range");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond);
}

int64_t DateTime::ToUnixSeconds() const {
    // One tick before 1970 gives -1, not 0.
    return FloorDiv(Ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixMilliseconds() const {
    return FloorDiv(Ticks - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(Ticks / TimeSpan::TicksPerDay, y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(Ticks / TimeSpan::TicksPerDay, y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(Ticks / TimeSpan::TicksPerDay, y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    int64_t days = Ticks / TimeSpan::TicksPerDay;
    // Both day numbers share the same origin, so 1 January gives 0 + 1 = 1.
    return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}

// The enum starts at Sunday = 0, so day 0 has to map to 1. Day 719162, 1970-01-01, gives 719163 %
// 7 = 4, Thursday.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((Ticks / TimeSpan::TicksPerDay + 1) % 7);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("month must be 1 to 12");
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

DateTime DateTime::Add(TimeSpan span) const {
    int64_t r;
    // Catches 64-bit overflow; the constructor below then checks the calendar range.
    if (__builtin_add_overflow(Ticks, span.Ticks, &r)) throw std::out_of_range("DateTime is out of range");
    return DateTime(r);
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    CivilFromDays(Ticks / TimeSpan::TicksPerDay, y, m, d);
    // Months are counted from year 0 with January as 0, in 64 bits so a large argument cannot
    // overflow. January 2024 plus 1 is 24289, which splits into 2024 and remainder 1, February;
    // minus 1 is 24287, December 2023.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    int64_t newYear = FloorDiv(total, 12);
    int newMonth = static_cast<int>(total - newYear * 12) + 1;
    if (newYear < 1 || newYear > 9999) throw std::out_of_range("DateTime is out of range");
    int newDay = std::min(d, DaysInMonth(static_cast<int>(newYear), newMonth));
    return DateTime(DaysFromCivil(newYear, static_cast<unsigned>(newMonth), static_cast<unsigned>(newDay)) *
                        TimeSpan::TicksPerDay +
                    Ticks % TimeSpan::TicksPerDay);
}

size_t DateTime::WriteIso(char (&out)[28]) const {
    int y, mo, d;
    CivilFromDays(Ticks / TimeSpan::TicksPerDay, y, mo, d);
    // Writes from the last digit backwards, which pads with leading zeros to the fixed width.
    auto put = [&out](size_t at, int64_t value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            out[at + i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, y, 4);
    out[4] = '-';
    put(5, mo, 2);
    out[7] = '-';
    put(8, d, 2);
    out[10] = 'T';
    put(11, Hour(), 2);
    out[13] = ':';
    put(14, Minute(), 2);
    out[16] = ':';
    put(17, Second(), 2);
    out[19] = '.';
    // A second has ten million ticks, so the remainder fills exactly seven digits.
    put(20, Ticks % TimeSpan::TicksPerSecond, 7);
    out[27] = 'Z';
    return 28;
}

std::string DateTime::ToIsoString() const {
    char buffer[28];
    // WriteIso adds no terminator, so the length must be passed on.
    return std::string(buffer, WriteIso(buffer));
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Reader r{text};
    int year, month, day, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (!r.Number(4, year) || !r.Char('-') || !r.Number(2, month) || !r.Char('-') || !r.Number(2, day))
        return std::nullopt;
    int64_t offsetTicks = 0;
    // Without a separator the time stays at midnight, and leftover text fails the check at the
    // end.
    if (r.Char('T') || r.Char('t') || r.Char(' ')) {
        if (!r.Number(2, hour) || !r.Char(':') || !r.Number(2, minute)) return std::nullopt;
        if (r.Char(':')) {
            if (!r.Number(2, second)) return std::nullopt;
            if (r.Char('.') || r.Char(',')) {
                int digits = 0;
                while (!r.Text.empty() && r.Text.front() >= '0' && r.Text.front() <= '9') {
                    // Digits past the seventh are consumed but not added, which also keeps
                    // fraction from overflowing.
                    if (digits < 7) fraction = fraction * 10 + (r.Text.front() - '0');
                    ++digits;
                    r.Text.remove_prefix(1);
                }
                if (digits == 0) return std::nullopt;
                // Scales a short fraction to ticks: ".5" reads as 5 and becomes 5,000,000.
                for (; digits < 7; ++digits)
                    fraction *= 10;
            }
        }
        // The mark is consumed by the test itself, and the offset stays zero.
        if (r.Char('Z') || r.Char('z')) {
        } else if (!r.Text.empty() && (r.Text.front() == '+' || r.Text.front() == '-')) {
            int sign = r.Text.front() == '-' ? -1 : 1;
            r.Text.remove_prefix(1);
            int oh, om = 0;
            if (!r.Number(2, oh)) return std::nullopt;
            // Minutes follow a colon, or come straight after the hours ("+0530").
            bool colon = r.Char(':');
            // "+05" alone is accepted, but a colon or further text demands two minute digits.
            if ((colon || !r.Text.empty()) && !r.Number(2, om)) return std::nullopt;
            if (oh > 14 || om > 59) return std::nullopt;
            // Subtracted below, since local time is ahead of UTC for a plus sign: 12:00+05:30 is
            // 06:30 UTC.
            offsetTicks = sign * (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute);
        }
    }
    if (!r.Text.empty()) return std::nullopt;
    // The order matters: DaysInMonth would throw on a bad month.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    int64_t ticks = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
                        TimeSpan::TicksPerDay +
                    hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                    second * TimeSpan::TicksPerSecond + fraction - offsetTicks;
    // An offset can push a valid date off the calendar, as in 0001-01-01T00:00+01:00.
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks);
}

DateTime DateTime::Parse(std::string_view text) {
    if (auto result = TryParse(text)) return *result;
    throw std::invalid_argument(fmt::format("'{}' is not a date and time", text));
}

} // namespace Engine
