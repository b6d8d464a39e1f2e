/// Steering feel shared by every car: how fast a held button winds the wheel to full lock and back,
/// and how the wound position maps to a steering angle.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/scene/Asset.h"

namespace Tandor {

class ControlSchemeCommonSettings : public Engine::Asset {
public:
    ControlSchemeCommonSettings() = default;

    /// Ramp position 0..1 → steering angle 0..1; read by both the normal and the drift ramp.
    Engine::AnimationCurve SteeringTimeToAngleLookup = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// Kept with the data; the drift ramp maps through SteeringTimeToAngleLookup as well, so that
    /// switching between the two ramps mid-corner never jumps the wheel.
    Engine::AnimationCurve DriftSteeringTimeToAngleLookup = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float TimeToFullLock = 2;      ///< Seconds from centre to full lock; 0 jumps at once.
    float TimeToRelease = 1;       ///< Seconds from full lock back to centre; 0 jumps at once.
    float DriftTimeToFullLock = 1; ///< Seconds.
    float DriftTimeToRelease = 0;  ///< Seconds.
    /// Seconds of held brake after which an auto-accelerating binding's throttle stops counting.
    float BrakeCancelsAutoAccelerateThreshold = 1;

    static void Describe(Engine::FieldTable<ControlSchemeCommonSettings>& fields);
};

} // namespace Tandor
