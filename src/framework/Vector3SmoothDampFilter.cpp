/*
 * Eases a stored point towards a target. The two target setters record where to go and a smoothing
 * time, and keep the current velocity unless given a new one, so a retarget continues the motion;
 * SetConstantValue jumps at once. Step alone advances the point and carries the velocity between
 * calls.
 */
#include "framework/Vector3SmoothDampFilter.h"

#include <cmath>

namespace Tandor {

using Engine::Vector3;

void Vector3SmoothDampFilter::SetConstantValue(Vector3 value) {
    mValue = mTarget = value;
    mSmoothTime = 0;
    mVelocity = Vector3::Zero();
}

void Vector3SmoothDampFilter::SetTargetWithDesiredVelocity(Vector3 value, float desiredVelocity,
                                                           std::optional<Vector3> initialVelocity) {
    mTarget = value;
    // A distance of 10 at 5 units per second gives 2 seconds; the velocity's sign does not matter.
    float time = std::fabs(Vector3::Distance(mValue, value) / desiredVelocity);
    mSmoothTime = std::isfinite(time) ? time : 0.0f;
    if (initialVelocity) mVelocity = *initialVelocity;
}

void Vector3SmoothDampFilter::SetTargetWithDesiredTime(Vector3 value, float time,
                                                       std::optional<Vector3> initialVelocity) {
    mTarget = value;
    mSmoothTime = std::isnan(time) ? 0.0f : time;
    if (initialVelocity) mVelocity = *initialVelocity;
}

void Vector3SmoothDampFilter::Step(float deltaTime) {
    if ((mValue - mTarget).SqrMagnitude() < Engine::kVectorEqualitySqr || !(mSmoothTime > 0.0f)) return;
    float t = std::fmax(0.0001f, mSmoothTime);
    float omega = 2.0f / t;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp: x = 1 gives 1 / 2.715, about 0.368.
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = mValue - mTarget;
    Vector3 temp = (mVelocity + change * omega) * deltaTime;
    mVelocity = (mVelocity - temp * omega) * k;
    Vector3 output = mTarget + (change + temp) * k;
    // A positive dot product means the output lies beyond the target as seen from the old value.
    if (Vector3::Dot(mTarget - mValue, output - mTarget) > 0.0f) {
        output = mTarget;
        mVelocity = Vector3::Zero();
    }
    mValue = output;
}

} // namespace Tandor
