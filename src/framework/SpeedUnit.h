/// A speed held in metres per second, read in either metres per second or km/h.
#pragma once

namespace Tandor {

struct SpeedUnit {
    /// km/h per m/s.
    static inline float MPStoKPHFactor = 3.6f;

    float mSpeedMPS = 0; ///< m/s.

    constexpr SpeedUnit() = default;
    constexpr explicit SpeedUnit(float mps) : mSpeedMPS(mps) {}

    static float MPStoKPH(float mps) { return mps * MPStoKPHFactor; }
    static float KPHtoMPS(float kph) { return kph / MPStoKPHFactor; }
    static SpeedUnit FromMPS(float mps) { return SpeedUnit(mps); }
    static SpeedUnit FromKPH(float kph) { return SpeedUnit(KPHtoMPS(kph)); }

    float AsMPS() const { return mSpeedMPS; }
    float AsKPH() const { return MPStoKPH(mSpeedMPS); }
};

} // namespace Tandor
