/// A time text that counts down to a UTC date, on the server's clock or the device's, and
/// reformats only when the value it shows can have changed.
#pragma once

#include "engine/core/DateTime.h"
#include "screens/widgets/TimeText.h"

#include <functional>

namespace Tandor {

class CountdownTimerText : public TimeText {
public:
    bool _useServerTime = false;
    bool _wrapAround = false; ///< Past the date it counts up as a negative span instead of stopping at 0.

    Engine::DateTime TargetDateTimeUTC() const { return mTargetDateTimeUTC; }
    /// Recomputes the remaining time at once.
    void SetTargetDateTimeUTC(Engine::DateTime target);
    Engine::TimeSpan TimeReminaing() const { return mTimeRemainingSpan; }
    void SetTimeReminaing(Engine::TimeSpan span) { mTimeRemainingSpan = span; }

    static void Describe(Engine::FieldTable<CountdownTimerText>& fields);

protected:
    void Update() override;

private:
    void Recompute();

    Engine::DateTime mTargetDateTimeUTC = Engine::DateTime::UtcNow();
    Engine::TimeSpan mTimeRemainingSpan = Engine::TimeSpan::Zero();
    /// NaN until the first value is shown, so that a countdown already at zero shows zero.
    double mLastUpdateMillis = std::numeric_limits<double>::quiet_NaN();
};

} // namespace Tandor
