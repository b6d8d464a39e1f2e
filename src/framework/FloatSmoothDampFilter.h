/// A value that follows a target with critically damped smoothing, stepped explicitly.
#pragma once

#include <optional>

namespace Tandor {

class FloatSmoothDampFilter {
public:
    explicit FloatSmoothDampFilter(float initialValue = 0) : mValue(initialValue), mTarget(initialValue) {}

    float Value() const { return mValue; }
    float Target() const { return mTarget; }
    float SmoothTime() const { return mSmoothTime; }
    float Velocity() const { return mVelocity; }

    /// Jumps to `value` and stays there.
    void SetConstant(float value);
    /// Follows `value`, taking the time that `desiredVelocity` (per second) would need to cover
    /// the gap. A zero velocity, or no gap, gives a smoothing time of 0: the filter holds still.
    void SetTargetWithDesiredVelocity(float value, float desiredVelocity,
                                      std::optional<float> initialVelocity = std::nullopt);
    /// Follows `value` with a smoothing time in seconds; 0 or less holds still.
    void SetTargetWithDesiredTime(float value, float time,
                                  std::optional<float> initialVelocity = std::nullopt);
    /// Advances by `timeStep` seconds, never passing the target.
    void Step(float timeStep);

private:
    float mValue = 0;
    float mTarget = 0;
    float mSmoothTime = 0; ///< Seconds; 0 means the filter does not move.
    float mVelocity = 0;   ///< Per second, carried from step to step.
};

} // namespace Tandor
