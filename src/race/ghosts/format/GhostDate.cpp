/*
 * Converts between 100 ns tick counts, the system clock, Unix seconds and ISO 8601 text. Calendar
 * work goes through the date library, counted in whole days from 0001-01-01, and the time of day
 * is plain integer arithmetic on ticks. Parse walks the text once with a Cursor, left to right,
 * and gives nothing as soon as a part is malformed or out of range.
 */
#include "race/ghosts/format/GhostDate.h"

#include <date/date.h>
#include <fmt/core.h>

#include <chrono>
#include <cmath>

namespace Tandor {

namespace {

constexpr std::int64_t kTicksPerDay = 86'400LL * GhostDate::kTicksPerSecond;

// Days from 0001-01-01 to the given civil date.
std::int64_t DaysFromYearOne(int y, unsigned m, unsigned d) {
    using namespace date;
    auto days = sys_days(year(y) / month(m) / day(d)) - sys_days(year(1) / January / 1);
    return days.count();
}

// A read position in the text. Take and Digits move it only when they succeed, so a failed try can
// be followed by another at the same place.
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    bool Peek(char c) const { return !AtEnd() && text[pos] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++pos;
        return true;
    }
    // Exactly n decimal digits.
    std::optional<int> Digits(int n) {
        // The subtraction cannot wrap, because pos never passes the end of the text.
        if (text.size() - pos < std::size_t(n)) return std::nullopt;
        int v = 0;
        for (int i = 0; i < n; ++i) {
            char c = text[pos + i];
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        pos += n;
        return v;
    }
};

} // namespace

GhostDate GhostDate::UtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // The clock counts from 1970, so the epoch's ticks are added below. Anything finer than 100 ns
    // is cut off.
    auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
    return {kUnixEpochTicks + ticks.count()};
}

GhostDate GhostDate::FromUnixSeconds(double seconds) {
    return {kUnixEpochTicks + static_cast<std::int64_t>(std::llround(seconds * double(kTicksPerSecond)))};
}

// From 2004 to 2038 neighbouring doubles of seconds lie about 2.4 ticks apart, so a trip through
// this value can move an instant slightly; the tick count and the text are exact.
double GhostDate::ToUnixSeconds() const {
    return double(Ticks - kUnixEpochTicks) / double(kTicksPerSecond);
}

std::string GhostDate::ToRoundTripText() const {
    using namespace date;
    // A negative count is written as the first instant of year 1; its remainder would otherwise
    // give negative hours.
    std::int64_t t = Ticks < 0 ? 0 : Ticks;
    std::int64_t dayIndex = t / kTicksPerDay;
    std::int64_t inDay = t % kTicksPerDay;
    year_month_day ymd{sys_days(year(1) / January / 1) + days(dayIndex)};
    std::int64_t seconds = inDay / kTicksPerSecond;
    // For example, 147,061,234,567 ticks into the day are 14,706 seconds and 1,234,567 ticks,
    // written as 04:05:06.1234567.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", int(ymd.year()), unsigned(ymd.month()),
                       unsigned(ymd.day()), seconds / 3600, seconds / 60 % 60, seconds % 60,
                       inDay % kTicksPerSecond);
}

std::optional<GhostDate> GhostDate::Parse(std::string_view text) {
    Cursor c{text};
    auto y = c.Digits(4);
    if (!y || !c.Take('-')) return std::nullopt;
    auto mo = c.Digits(2);
    if (!mo || !c.Take('-')) return std::nullopt;
    auto d = c.Digits(2);
    if (!d || *y < 1 || *mo < 1 || *mo > 12) return std::nullopt;
    date::year_month_day ymd{date::year(*y) / date::month(unsigned(*mo)) / date::day(unsigned(*d))};
    // The ranges above let 30 February through; this check knows the length of each month and leap
    // years.
    if (!ymd.ok()) return std::nullopt;

    std::int64_t ticks = DaysFromYearOne(*y, unsigned(*mo), unsigned(*d)) * kTicksPerDay;
    // A date alone is midnight UTC.
    if (c.AtEnd()) return GhostDate{ticks};
    if (!c.Take('T') && !c.Take(' ')) return std::nullopt;

    auto h = c.Digits(2);
    if (!h || !c.Take(':')) return std::nullopt;
    auto mi = c.Digits(2);
    if (!mi || *h > 23 || *mi > 59) return std::nullopt;
    int s = 0;
    std::int64_t fraction = 0;
    if (c.Take(':')) {
        auto sv = c.Digits(2);
        if (!sv || *sv > 59) return std::nullopt;
        s = *sv;
        if (c.Take('.')) {
            int digits = 0;
            while (!c.AtEnd() && c.text[c.pos] >= '0' && c.text[c.pos] <= '9') {
                // Beyond seven digits the extra precision is dropped, as ticks cannot hold it.
                if (digits < 7) fraction = fraction * 10 + (c.text[c.pos] - '0');
                ++digits;
                ++c.pos;
            }
            if (digits == 0) return std::nullopt;
            // Short fractions are scaled up to ticks: ".5" reads as 5 and six more factors of ten
            // make it 5,000,000, half a second.
            for (int i = digits; i < 7; ++i)
                fraction *= 10;
        }
    }
    ticks += (std::int64_t(*h) * 3600 + std::int64_t(*mi) * 60 + s) * kTicksPerSecond + fraction;

    if (c.Take('Z')) {
    } else if (c.Peek('+') || c.Peek('-')) {
        int sign = c.text[c.pos] == '-' ? -1 : 1;
        ++c.pos;
        auto oh = c.Digits(2);
        if (!oh) return std::nullopt;
        int om = 0;
        if (c.Take(':')) {
            auto m = c.Digits(2);
            if (!m) return std::nullopt;
            // Minutes may follow with or without a colon, or be left out: "+05:30", "+0530" and
            // "+05" are all read. After a colon they are required.
            om = *m;
        } else if (auto m = c.Digits(2)) {
            om = *m;
        }
        if (*oh > 14 || om > 59) return std::nullopt;
        // Local time minus its offset is UTC.
        ticks -= sign * (std::int64_t(*oh) * 3600 + om * 60) * kTicksPerSecond;
    }
    // Text left over is refused, as is an offset that reaches back before year 1, such as
    // 0001-01-01T00:00+01:00. 2026-01-01T01:00+02:00 becomes 23:00 on 31 December 2025.
    if (!c.AtEnd() || ticks < 0) return std::nullopt;
    return GhostDate{ticks};
}

} // namespace Tandor
