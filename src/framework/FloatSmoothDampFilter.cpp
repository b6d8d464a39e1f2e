#include "framework/FloatSmoothDampFilter.h"

#include <cmath>

namespace Tandor {

void FloatSmoothDampFilter::SetConstant(float value) {
    mValue = mTarget = value;
    mSmoothTime = 0;
    mVelocity = 0;
}

void FloatSmoothDampFilter::SetTargetWithDesiredVelocity(float value, float desiredVelocity,
                                                         std::optional<float> initialVelocity) {
    mTarget = value;
    float time = std::fabs((mValue - value) / desiredVelocity);
    // 0 / 0 and x / 0 would leave NaN or infinity behind, and a NaN time steps at full speed.
    mSmoothTime = std::isfinite(time) ? time : 0.0f;
    if (initialVelocity) mVelocity = *initialVelocity;
}

void FloatSmoothDampFilter::SetTargetWithDesiredTime(float value, float time,
                                                     std::optional<float> initialVelocity) {
    mTarget = value;
    mSmoothTime = std::isnan(time) ? 0.0f : time;
    if (initialVelocity) mVelocity = *initialVelocity;
}

void FloatSmoothDampFilter::Step(float timeStep) {
    if (mValue == mTarget || !(mSmoothTime > 0.0f)) return;
    // k approximates e^-x, the decay of a critically damped spring over the step.
    float t = std::fmax(0.0001f, mSmoothTime);
    float omega = 2.0f / t;
    float x = omega * timeStep;
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = mValue - mTarget;
    float temp = (mVelocity + omega * change) * timeStep;
    mVelocity = (mVelocity - omega * temp) * k;
    float output = mTarget + (change + temp) * k;
    if ((mTarget - mValue > 0.0f) == (output > mTarget)) {
        output = mTarget;
        mVelocity = 0;
    }
    mValue = output;
}

} // namespace Tandor
