/*
 * Measures frames on the monotonic clock and pays scaled time out as fixed steps. `BeginFrame`
 * adds the frame's time to the static totals, then `NextFixedStep` is called until it returns
 * false.
 */
#include "engine/scene/Time.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Time::DeltaTime() {
    return sInFixedStep ? FixedDeltaTime() : sDelta;
}

double Time::RealtimeSinceStartup() {
    return Clock::MonotonicSeconds() - sClockStart;
}

void Time::SetTimeScale(float scale) {
    // NaN and infinity become 0 too.
    sTimeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

void Time::SetMaximumDeltaTime(float seconds) {
    // Never shorter than one fixed step.
    sMaximumDelta = std::isfinite(seconds) ? std::max(seconds, FixedDeltaTime()) : 1.0f / 3.0f;
}

void Time::Reset() {
    sClockStart = Clock::MonotonicSeconds();
    sLastFrameClock = sClockStart;
    sStarted = false;
    sDelta = sUnscaledDelta = 0;
    sScaledSeconds = sUnscaledSeconds = 0;
    sFixedSteps = sFrameCount = 0;
    sTimeScale = 1;
    sMaximumDelta = 1.0f / 3.0f;
    sInFixedStep = false;
}

void Time::BeginFrame() {
    double now = Clock::MonotonicSeconds();
    // The first frame has no predecessor, so it lasts 0 seconds.
    double elapsed =
        sStarted ? std::clamp(now - sLastFrameClock, 0.0, static_cast<double>(sMaximumDelta)) : 0.0;
    sStarted = true;
    sLastFrameClock = now;
    sUnscaledDelta = static_cast<float>(elapsed);
    sDelta = sUnscaledDelta * sTimeScale;
    sUnscaledSeconds += elapsed;
    sScaledSeconds += elapsed * sTimeScale;
    ++sFrameCount;
}

// At 1/60 s of scaled time two steps run; the third finds 3 > 2.000001 and stops. The small margin
// absorbs rounding.
bool Time::NextFixedStep() {
    // Counting whole steps against scaled time keeps the fixed clock free of drift.
    if (static_cast<double>(sFixedSteps + 1) > sScaledSeconds * FixedStepRate + 1e-6) {
        sInFixedStep = false;
        return false;
    }
    ++sFixedSteps;
    sInFixedStep = true;
    return true;
}

} // namespace Engine
