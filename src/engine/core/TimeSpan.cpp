/*
 * Builds, combines, prints and parses time spans as whole 64-bit tick counts. Conversions from
 * doubles all go through one rounding and range check, while sums of parts are formed in 128 bits
 * and checked before narrowing. Arithmetic that leaves the range throws, whereas parsing reports
 * failure with an empty optional. ToString and TryParse share one text form, so a change to either
 * must be matched in the other.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

namespace Engine {

namespace {

TimeSpan FromUnits(double value, double ticksPerUnit) {
    double ticks = std::round(value * ticksPerUnit);
    // 2^63 is exactly representable; anything at or beyond it would not fit.
    if (!(ticks > -9.2233720368547758e18 && ticks < 9.2233720368547758e18))
        throw std::out_of_range("TimeSpan value is out of range");
    return TimeSpan(static_cast<int64_t>(ticks));
}

// Takes between minDigits and maxDigits decimal digits off the front of text. On failure text is
// left where it was, though value has been overwritten. Digits beyond maxDigits stay in text for
// the caller's next check to reject.
bool ReadDigits(std::string_view& text, int minDigits, int maxDigits, int64_t& value, int* count = nullptr) {
    int n = 0;
    value = 0;
    while (n < maxDigits && n < static_cast<int>(text.size()) && text[n] >= '0' && text[n] <= '9') {
        value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n < minDigits) return false;
    text.remove_prefix(n);
    if (count) *count = n;
    return true;
}

} // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // The parts may have mixed signs (1 day and -1 hour make 23 hours) and a single one may exceed
    // 64 bits, so only the total is range-checked.
    __int128 ticks = static_cast<__int128>(days) * TicksPerDay + static_cast<__int128>(hours) * TicksPerHour +
                     static_cast<__int128>(minutes) * TicksPerMinute +
                     static_cast<__int128>(seconds) * TicksPerSecond +
                     static_cast<__int128>(milliseconds) * TicksPerMillisecond;
    if (ticks > INT64_MAX || ticks < INT64_MIN) throw std::out_of_range("TimeSpan is out of range");
    Ticks = static_cast<int64_t>(ticks);
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, static_cast<double>(TicksPerDay));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, static_cast<double>(TicksPerHour));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, static_cast<double>(TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, static_cast<double>(TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, static_cast<double>(TicksPerMillisecond));
}

TimeSpan TimeSpan::Duration() const {
    // The magnitude 2^63 is one more than INT64_MAX, and negating it would be undefined behaviour.
    if (Ticks == INT64_MIN) throw std::out_of_range("TimeSpan.MinValue has no duration");
    return TimeSpan(Ticks < 0 ? -Ticks : Ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t r;
    // The builtin reports overflow through its return value, without the undefined behaviour of a
    // plain signed addition.
    if (__builtin_add_overflow(Ticks, other.Ticks, &r)) throw std::out_of_range("TimeSpan sum overflows");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t r;
    if (__builtin_sub_overflow(Ticks, other.Ticks, &r))
        throw std::out_of_range("TimeSpan difference overflows");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-() const {
    if (Ticks == INT64_MIN) throw std::out_of_range("TimeSpan.MinValue cannot be negated");
    return TimeSpan(-Ticks);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so that MinValue prints too.
    uint64_t t = Ticks < 0 ? 0 - static_cast<uint64_t>(Ticks) : static_cast<uint64_t>(Ticks);
    uint64_t days = t / TicksPerDay;
    uint64_t rest = t % TicksPerDay;
    std::string out = Ticks < 0 ? "-" : "";
    // Days are set off by a dot: a day and a half prints as "1.12:00:00".
    if (days) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60,
                       rest / TicksPerSecond % 60);
    // Padding to seven digits keeps the place value: 500 ticks print as ".0000500".
    if (uint64_t fraction = rest % TicksPerSecond) out += fmt::format(".{:07}", fraction);
    return out;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    int64_t first = 0, hours = 0, minutes = 0, seconds = 0, days = 0;
    // Whether this number is days or hours is known only from the character after it. Eight digits
    // are enough for the largest day count, 10675199.
    if (!ReadDigits(text, 1, 8, first)) return std::nullopt;
    if (!text.empty() && text.front() == '.') {
        days = first;
        text.remove_prefix(1);
        // Hours may have one digit, but minutes and seconds need two: "1:05:00" parses and
        // "1:5:00" does not.
        if (!ReadDigits(text, 1, 2, hours)) return std::nullopt;
    } else {
        hours = first;
    }
    if (text.empty() || text.front() != ':') return std::nullopt;
    text.remove_prefix(1);
    if (!ReadDigits(text, 2, 2, minutes)) return std::nullopt;
    if (text.empty() || text.front() != ':') return std::nullopt;
    text.remove_prefix(1);
    if (!ReadDigits(text, 2, 2, seconds)) return std::nullopt;
    int64_t fraction = 0;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        int digits = 0;
        if (!ReadDigits(text, 1, 7, fraction, &digits)) return std::nullopt;
        // Scales a short fraction to ticks: ".5" is read as 5 with one digit, and six more steps
        // make it 5,000,000, half a second.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    // Leftover text is malformed. Hours stop at 23 even without days, so a full day must be
    // written "1.00:00:00".
    if (!text.empty() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    __int128 ticks = static_cast<__int128>(days) * TicksPerDay + static_cast<__int128>(hours) * TicksPerHour +
                     static_cast<__int128>(minutes) * TicksPerMinute +
                     static_cast<__int128>(seconds) * TicksPerSecond + fraction;
    // Negated before the range check and in 128 bits, so the text of MinValue, whose magnitude
    // does not fit in int64_t, still parses.
    if (negative) ticks = -ticks;
    if (ticks > INT64_MAX || ticks < INT64_MIN) return std::nullopt;
    return TimeSpan(static_cast<int64_t>(ticks));
}

} // namespace Engine
