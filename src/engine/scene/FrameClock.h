/// The clock the frame loop reads and waits on. Replacing it with a `ManualFrameClock` lets a
/// test run minutes of frames in a moment: waiting on it just moves it forward.
#pragma once

#include <memory>

namespace Engine {

class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    /// Seconds since an arbitrary start; never goes back.
    virtual double Seconds() = 0;
    /// Returns once `Seconds()` has reached `seconds` (at once when it already has).
    virtual void WaitUntil(double seconds) = 0;
};

/// The machine's steady clock; waiting sleeps.
class SystemFrameClock final : public IFrameClock {
public:
    double Seconds() override;
    void WaitUntil(double seconds) override;
};

/// A clock that moves only when told to, or when waited on.
class ManualFrameClock final : public IFrameClock {
public:
    double Now = 0; ///< Seconds.

    double Seconds() override { return Now; }
    void WaitUntil(double seconds) override {
        if (seconds > Now) Now = seconds;
    }
    void Advance(double seconds) {
        if (seconds > 0) Now += seconds;
    }
};

} // namespace Engine
