/// A UTC instant as a ghost header records it: 100 ns ticks counted from 0001-01-01T00:00:00Z,
/// written as round-trip ISO 8601 text with seven fractional digits and a "Z".
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tandor {

struct GhostDate {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    /// Ticks at 1970-01-01T00:00:00Z.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t Ticks = 0; ///< 100 ns units since year 1, UTC.

    static GhostDate UtcNow();
    static GhostDate FromUnixSeconds(double seconds);
    double ToUnixSeconds() const;

    /// "2026-12-29T04:05:06.1234567Z": always 28 characters for years 1 to 9999.
    std::string ToRoundTripText() const;

    /// ISO 8601 date and time, "T" or a space between, optional seconds and fraction, optional "Z"
    /// or ±hh[:mm]. An offset is folded into UTC; text without one is taken as UTC already, so a
    /// date never drifts with the reader's time zone.
    static std::optional<GhostDate> Parse(std::string_view text);

    auto operator<=>(const GhostDate&) const = default;
};

} // namespace Tandor
