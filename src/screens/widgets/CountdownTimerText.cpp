#include "screens/widgets/CountdownTimerText.h"

#include "application/VantleApplication.h"
#include "engine/core/Clock.h"

#include <cmath>

namespace Tandor {

void CountdownTimerText::SetTargetDateTimeUTC(Engine::DateTime target) {
    mTargetDateTimeUTC = target;
    Recompute();
}

void CountdownTimerText::Recompute() {
    Engine::DateTime now =
        _useServerTime ? Vantle::VantleApplication::UTCServerTime() : Engine::Clock::Current().UtcNow();
    mTimeRemainingSpan = Engine::TimeSpan(mTargetDateTimeUTC.Ticks - now.Ticks);
    if (!_wrapAround && mTimeRemainingSpan.Ticks < 0) mTimeRemainingSpan = Engine::TimeSpan::Zero();
}

void CountdownTimerText::Update() {
    Recompute();
    // Reformat when the shown value changes. Waiting for a whole step of real time since the last
    // change instead drifts against the display's own rounding and skips a number now and then.
    double millis = Quantise(mTimeRemainingSpan);
    if (std::isnan(mLastUpdateMillis) || millis != mLastUpdateMillis) {
        SetTargetTimeSpan(mTimeRemainingSpan);
        mLastUpdateMillis = millis;
    }
    TimeText::Update();
}

void CountdownTimerText::Describe(Engine::FieldTable<CountdownTimerText>& fields) {
    fields.Base<TimeText>();
    fields.Add("UseServerTime", &CountdownTimerText::_useServerTime);
    fields.Add("WrapAround", &CountdownTimerText::_wrapAround);
}

} // namespace Tandor
