/*
 * Converts Unix milliseconds to ISO text and back through Engine::DateTime, and finds the next UTC
 * midnight.
 */
#include "server/TimeText.h"

#include "engine/core/DateTime.h"

#include <stdexcept>

namespace Tandor::TimeText {

std::string Format(std::int64_t unixMs) {
    try {
        return Engine::DateTime::FromUnixMilliseconds(unixMs).ToIsoString();
    } catch (const std::out_of_range&) {
        return Engine::DateTime().ToIsoString();
    }
}

std::optional<std::int64_t> Parse(std::string_view text) {
    auto date = Engine::DateTime::TryParse(text);
    if (!date) return std::nullopt;
    return date->ToUnixMilliseconds();
}

std::int64_t NextMidnight(std::int64_t unixMs) {
    // Division truncates toward zero, so negative times are shifted to round down: -1 gives day -1
    // and midnight 0.
    std::int64_t day = unixMs >= 0 ? unixMs / kMsPerDay : (unixMs - kMsPerDay + 1) / kMsPerDay;
    return (day + 1) * kMsPerDay;
}

} // namespace Tandor::TimeText
