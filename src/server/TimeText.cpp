#include "server/TimeText.h"

#include "race/ghosts/format/GhostDate.h"
#include "server/ServerClock.h"

#include <chrono>

namespace Tandor {

std::int64_t SystemServerClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace TimeText {

namespace {
constexpr std::int64_t kTicksPerMs = 10'000;
}

std::string Format(std::int64_t unixMs) {
    return GhostDate{GhostDate::kUnixEpochTicks + unixMs * kTicksPerMs}.ToRoundTripText();
}

std::optional<std::int64_t> Parse(std::string_view text) {
    auto date = GhostDate::Parse(text);
    if (!date) return std::nullopt;
    return (date->Ticks - GhostDate::kUnixEpochTicks) / kTicksPerMs;
}

std::int64_t NextMidnight(std::int64_t unixMs) {
    std::int64_t day = unixMs >= 0 ? unixMs / kMsPerDay : (unixMs - kMsPerDay + 1) / kMsPerDay;
    return (day + 1) * kMsPerDay;
}

} // namespace TimeText
} // namespace Tandor
