/// The car's drive read off a speed-over-time curve, with gears and an engine RPM for sound and
/// effects: the car gains speed along the curve whatever its mass.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/fields/FieldTable.h"
#include "framework/FloatSmoothDampFilter.h"

#include <optional>
#include <vector>

namespace Tandor {

class PowerTrain {
public:
    /// Seconds of full throttle from standstill → km/h in the forward gears; the last key is the
    /// top speed. Piecewise linear and strictly rising, or speeds cannot be mapped back to times.
    Engine::AnimationCurve SpeedCurve;
    /// The same for reverse, speeds as positive km/h.
    Engine::AnimationCurve ReversingSpeedCurve;
    float MinRPM = 1000;
    float MaxRPM = 7000;
    float MaxRPMVelocityPerSecond = 7000; ///< RPM per second the engine note may travel.
    float MinDriftingRPM = 4000;          ///< Lower end of the wheel-spin RPM.
    /// km/h. Only the first length − 2 entries pick gears; the rest are kept for the data's sake.
    std::vector<float> GearChangeSpeeds{100, 160, 210, 260, 310};
    /// 0..1, blends the RPM toward the wheel-spin RPM.
    float WheelSpinFactor = 0;

    PowerTrain() : mRPM(1000) {}

    static void Describe(Engine::FieldTable<PowerTrain>& fields) {
        fields.Add("SpeedCurve", &PowerTrain::SpeedCurve);
        fields.Add("ReversingSpeedCurve", &PowerTrain::ReversingSpeedCurve);
        fields.Add("MinRPM", &PowerTrain::MinRPM);
        fields.Add("MaxRPM", &PowerTrain::MaxRPM);
        fields.Add("MaxRPMVelocityPerSecond", &PowerTrain::MaxRPMVelocityPerSecond);
        fields.Add("MinDriftingRPM", &PowerTrain::MinDriftingRPM);
        fields.Add("GearChangeSpeeds", &PowerTrain::GearChangeSpeeds);
        fields.Add("WheelSpinFactor", &PowerTrain::WheelSpinFactor);
    }

    /// 0 is reverse, 1 and up forward.
    int CurrentGear() const { return mCurrentGear; }
    /// Clamped to 0 .. GearChangeSpeeds.size() + 1.
    void SetCurrentGear(int gear);
    int MaxGear() const { return static_cast<int>(GearChangeSpeeds.size()) - 1; }
    bool InReverse() const { return mCurrentGear == 0; }

    /// km/h; 0 for a curve without keys.
    float MaximumSpeed() const { return LastValue(SpeedCurve); }
    float ReverseMaximumSpeed() const { return LastValue(ReversingSpeedCurve); }

    /// m/s of speed change the curve asks for over the last simulated step.
    float Acceleration() const { return mAcceleration; }
    float RPM() const { return mRPM.Value(); }
    /// 0..1 between MinRPM and MaxRPM.
    float NormalisedRPM() const;

    /// Once per simulation step. speed in m/s (signed along the car), throttle 0..1, dt seconds.
    void Simulate(float speed, float throttle, float dt);
    /// First gear, idle, no drive.
    void Reset();

    /// Seconds at which the curve reaches `speed` (km/h), by linear interpolation between keys;
    /// nothing for a curve of fewer than two keys.
    static std::optional<float> FindSpeedCurveTime(const Engine::AnimationCurve& curve, float speed);

private:
    static float LastValue(const Engine::AnimationCurve& curve) {
        return curve.Keys.empty() ? 0.0f : curve.Keys.back().Value;
    }
    void ChooseGear(float speedKph);
    void UpdateAcceleration(float speedKph, float dt);
    void UpdateRPM(float speedKph, float throttle, float dt);

    int mCurrentGear = 1;
    float mAcceleration = 0; ///< m/s over the current step.
    FloatSmoothDampFilter mRPM;
};

} // namespace Tandor
