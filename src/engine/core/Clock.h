/// The clocks that all time in the engine is read from, and the process-wide current clock that a
/// test swaps for a manual one to run minutes of game in a moment.
#pragma once

#include "engine/core/DateTime.h"

#include <atomic>

namespace Engine {

class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds since an arbitrary start; never goes backwards.
    virtual double MonotonicSeconds() const = 0;
    /// The calendar time now, in UTC. May jump when the system clock is set.
    virtual DateTime UtcNow() const = 0;
};

/// Reads the operating system's steady and calendar clocks.
class SystemClock final : public IClock {
public:
    double MonotonicSeconds() const override;
    DateTime UtcNow() const override;
};

/// A clock that moves only when told to; safe to read from any thread while a test advances it.
class ManualClock final : public IClock {
public:
    explicit ManualClock(DateTime utcStart = DateTime(2026, 1, 1), double monotonicStart = 0);

    double MonotonicSeconds() const override { return mSeconds.load(); }
    DateTime UtcNow() const override { return DateTime(mUtcTicks.load()); }

    /// Moves both readings on by the same amount; seconds ≥ 0.
    void Advance(double seconds);
    /// Sets the calendar reading alone, as when the device's clock is changed by hand.
    void SetUtcNow(DateTime now) { mUtcTicks.store(now.Ticks); }

private:
    std::atomic<double> mSeconds;
    std::atomic<int64_t> mUtcTicks;
};

class Clock {
public:
    /// The clock in use; the system clock unless replaced.
    static IClock& Current();
    /// Replaces the current clock (nullptr restores the system clock) and returns the previous one.
    /// The caller keeps the clock alive while it is current.
    static IClock* SetCurrent(IClock* clock);

    static double MonotonicSeconds() { return Current().MonotonicSeconds(); }
    static DateTime UtcNow() { return Current().UtcNow(); }
};

/// Makes a clock current for a scope and puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(IClock& clock) : mPrevious(Clock::SetCurrent(&clock)) {}
    ~ScopedClock() { Clock::SetCurrent(mPrevious); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    IClock* mPrevious;
};

} // namespace Engine
