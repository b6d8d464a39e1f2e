/// UTC date-time text as the wire carries it ("2026-12-29T04:05:06.0000000Z") and the day
/// arithmetic the rules need.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tandor::TimeText {

inline constexpr std::int64_t kMsPerDay = 86'400'000;

std::string Format(std::int64_t unixMs);
/// Any ISO 8601 text; one without a zone counts as UTC.
std::optional<std::int64_t> Parse(std::string_view text);
/// The first 00:00:00Z strictly after the given instant.
std::int64_t NextMidnight(std::int64_t unixMs);

} // namespace Tandor::TimeText
