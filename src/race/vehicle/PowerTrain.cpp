/*
 * Turns the car's speed and throttle into a gear, a speed gain for the step and an engine RPM.
 * Simulate converts to km/h once and picks the gear first, because the choice of curve and the RPM
 * scale both depend on it. The speed gain comes from finding the current speed's time on the curve
 * and reading the curve one step later. UpdateRPM only sets a target; the filter's Step, run last,
 * moves the RPM.
 */
#include "race/vehicle/PowerTrain.h"

#include "engine/core/Mathf.h"
#include "framework/SpeedUnit.h"

#include <cmath>

namespace Tandor {

using namespace Engine;

void PowerTrain::SetCurrentGear(int gear) {
    mCurrentGear = Mathf::Clamp(gear, 0, static_cast<int>(GearChangeSpeeds.size()) + 1);
}

float PowerTrain::NormalisedRPM() const {
    return Mathf::Clamp01(Mathf::InverseLerp(MinRPM, MaxRPM, RPM()));
}

void PowerTrain::Simulate(float speed, float throttle, float dt) {
    float speedKph = SpeedUnit::MPStoKPH(speed);
    ChooseGear(speedKph);
    UpdateAcceleration(speedKph, dt);
    UpdateRPM(speedKph, throttle, dt);
    mRPM.Step(dt);
}

void PowerTrain::Reset() {
    mCurrentGear = 1;
    mAcceleration = 0;
    WheelSpinFactor = 0;
    mRPM.SetConstant(MinRPM);
}

void PowerTrain::ChooseGear(float speedKph) {
    if (mCurrentGear < 1) return;
    // Thresholds are strict and there is no hysteresis: the gear is a pure function of speed.
    int gear = 1;
    // With thresholds 100, 160, 210, 260 and 310 there are four forward gears: 170 km/h passes 100
    // and 160 but not 210, which gives gear 3.
    while (gear < MaxGear() && speedKph > GearChangeSpeeds[static_cast<size_t>(gear - 1)])
        ++gear;
    mCurrentGear = gear;
}

void PowerTrain::UpdateAcceleration(float speedKph, float dt) {
    mAcceleration = 0;
    bool forward = mCurrentGear >= 1;
    const AnimationCurve& curve = forward ? SpeedCurve : ReversingSpeedCurve;
    float direction = forward ? 1.0f : -1.0f;
    float limit = direction * LastValue(curve);
    // Moving against the gear counts as standing: the drive starts from the curve's beginning.
    float s = Mathf::Sign(speedKph) == direction ? speedKph : 0.0f;
    bool belowLimit = forward ? s < limit : s > limit;
    if (!belowLimit) return;
    std::optional<float> time = FindSpeedCurveTime(curve, std::fabs(s));
    if (!time) return;
    // On a first segment from 0 km/h at 0 s to 100 km/h at 2.5 s, a speed of 50 lies at 1.25 s; a
    // step of 0.02 s later the curve reads 50.8, so the gain is 0.8 km/h, about 0.22 m/s.
    mAcceleration = SpeedUnit::KPHtoMPS(direction * curve.Evaluate(*time + dt) - s);
}

void PowerTrain::UpdateRPM(float speedKph, float throttle, float dt) {
    (void)dt;
    float gearTop;
    if (mCurrentGear == 0)
        gearTop = ReverseMaximumSpeed();
    else if (mCurrentGear < MaxGear())
        gearTop = GearChangeSpeeds[static_cast<size_t>(mCurrentGear - 1)];
    else
        gearTop = MaximumSpeed();
    float share = gearTop > 0 ? Mathf::Clamp01(std::fabs(speedKph) / gearTop) : 0.0f;
    float r = std::fmax(share * MaxRPM, MinRPM);
    float spin = Mathf::Lerp(MinDriftingRPM, MaxRPM, throttle);
    float target = Mathf::Clamp(Mathf::Lerp(r, spin, WheelSpinFactor), MinRPM, MaxRPM);
    // The time grows with the distance left: 4600 RPM to go at 7000 RPM per second gives about
    // 0.66 s.
    float smoothTime =
        MaxRPMVelocityPerSecond > 0 ? std::fabs(RPM() - target) / MaxRPMVelocityPerSecond : 0.0f;
    mRPM.SetTargetWithDesiredTime(target, smoothTime);
}

std::optional<float> PowerTrain::FindSpeedCurveTime(const AnimationCurve& curve, float speed) {
    const auto& keys = curve.Keys;
    if (keys.size() < 2) return std::nullopt;
    float first = keys.front().Value, last = keys.back().Value;
    speed = Mathf::Clamp(speed, std::fmin(first, last), std::fmax(first, last));
    // The last segment is the fallback, so the loop needs to test the inner keys only.
    size_t i = keys.size() - 1;
    for (size_t k = 1; k + 1 < keys.size(); ++k)
        if (!(keys[k].Value < speed)) {
            i = k;
            break;
        }
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float span = b.Value - a.Value;
    // A flat segment has no single time for its speed; its start is as good as any.
    if (span == 0) return a.Time;
    return a.Time + (speed - a.Value) / span * (b.Time - a.Time);
}

} // namespace Tandor
