/*
 * Supplies the operating system's clock, a clock moved by hand, and the process-wide pointer that
 * decides which one is read. The pointer is atomic and starts at a static SystemClock, so time can
 * be read without any setup.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <stdexcept>

namespace Engine {

namespace {

SystemClock sSystemClock;
std::atomic<IClock*> sCurrent{&sSystemClock};

} // namespace

double SystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    // Set once, on the first call, so readings count from then.
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

DateTime SystemClock::UtcNow() const {
    using namespace std::chrono;
    // system_clock counts from 1970 in UTC (leap seconds not counted), as our ticks do.
    auto sinceEpoch =
        duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(system_clock::now().time_since_epoch());
    return DateTime(DateTime::UnixEpochTicks + sinceEpoch.count());
}

ManualClock::ManualClock(DateTime utcStart, double monotonicStart)
    : mSeconds(monotonicStart), mUtcTicks(utcStart.Ticks) {}

void ManualClock::Advance(double seconds) {
    // The negated test also refuses NaN, which fails every comparison.
    if (!(seconds >= 0)) throw std::invalid_argument("a clock cannot go backwards");
    mSeconds.store(mSeconds.load() + seconds);
    mUtcTicks.store(DateTime(mUtcTicks.load()).AddSeconds(seconds).Ticks);
}

IClock& Clock::Current() {
    return *sCurrent.load();
}

IClock* Clock::SetCurrent(IClock* clock) {
    // Null becomes the system clock here, so Current can dereference without a check.
    IClock* previous = sCurrent.exchange(clock ? clock : &sSystemClock);
    return previous;
}

} // namespace Engine
