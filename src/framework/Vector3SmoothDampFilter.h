/// A point that follows a target with critically damped smoothing, stepped explicitly.
#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace Tandor {

class Vector3SmoothDampFilter {
public:
    explicit Vector3SmoothDampFilter(Engine::Vector3 initialValue = {})
        : mValue(initialValue), mTarget(initialValue) {}

    Engine::Vector3 Value() const { return mValue; }
    Engine::Vector3 Target() const { return mTarget; }
    float SmoothTime() const { return mSmoothTime; }
    Engine::Vector3 Velocity() const { return mVelocity; }

    void SetConstantValue(Engine::Vector3 value);
    /// Follows `value`, taking the time that `desiredVelocity` (units per second) would need for
    /// the distance. A zero velocity, or no distance, holds still.
    void SetTargetWithDesiredVelocity(Engine::Vector3 value, float desiredVelocity,
                                      std::optional<Engine::Vector3> initialVelocity = std::nullopt);
    void SetTargetWithDesiredTime(Engine::Vector3 value, float time,
                                  std::optional<Engine::Vector3> initialVelocity = std::nullopt);
    /// Advances by `deltaTime` seconds, never passing the target.
    void Step(float deltaTime);

private:
    Engine::Vector3 mValue;
    Engine::Vector3 mTarget;
    float mSmoothTime = 0; ///< Seconds; 0 means the filter does not move.
    Engine::Vector3 mVelocity;
};

} // namespace Tandor
