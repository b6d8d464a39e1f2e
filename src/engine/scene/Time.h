/// Frame and fixed-step time as the frame loop measured it: scaled and unscaled deltas, the
/// fixed step of 1/120 s (held as the integer 120), the time scale and the frame count.
#pragma once

#include <cstdint>

namespace Engine {

class Time {
public:
    /// Fixed steps per second. 1 / (1 / 120.f) truncates to 119, so the rate is the integer.
    static constexpr int FixedStepRate = 120;

    /// Seconds of this frame, scaled; inside a fixed step, the fixed step length.
    static float DeltaTime();
    static float UnscaledDeltaTime() { return sUnscaledDelta; }
    static float FixedDeltaTime() { return 1.0f / FixedStepRate; }
    /// Scaled seconds since the first frame, at the start of this frame.
    static double Seconds() { return sScaledSeconds; }
    static double UnscaledSeconds() { return sUnscaledSeconds; }
    /// Seconds of all fixed steps run so far.
    static double FixedSeconds() { return static_cast<double>(sFixedSteps) / FixedStepRate; }
    /// Seconds since the last reset on the current clock (`Engine::Clock`), read now rather than
    /// at the frame start.
    static double RealtimeSinceStartup();
    /// Frames begun so far; the first frame is 1.
    static int64_t FrameCount() { return sFrameCount; }
    static bool InFixedStep() { return sInFixedStep; }

    /// 0 stops scaled time (fixed steps too); negative values are taken as 0.
    static float TimeScale() { return sTimeScale; }
    static void SetTimeScale(float scale);
    /// The longest frame the loop accepts, in seconds; a longer gap (a breakpoint, a stall)
    /// counts as this much, so it never unleashes a burst of fixed steps.
    static float MaximumDeltaTime() { return sMaximumDelta; }
    static void SetMaximumDeltaTime(float seconds);

    /// Back to zero and scale 1; start-up time is read again from the current clock.
    static void Reset();

private:
    friend class FrameLoop;
    static void BeginFrame();
    static bool NextFixedStep();
    static void EndFixedSteps() { sInFixedStep = false; }

    static inline double sClockStart = 0;
    static inline double sLastFrameClock = 0;
    static inline bool sStarted = false;
    static inline float sDelta = 0;
    static inline float sUnscaledDelta = 0;
    static inline double sScaledSeconds = 0;
    static inline double sUnscaledSeconds = 0;
    static inline int64_t sFixedSteps = 0;
    static inline int64_t sFrameCount = 0;
    static inline float sTimeScale = 1;
    static inline float sMaximumDelta = 1.0f / 3.0f;
    static inline bool sInFixedStep = false;
};

} // namespace Engine
