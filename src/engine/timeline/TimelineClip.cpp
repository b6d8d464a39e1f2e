/*
 * Works out a clip's length, the source time it shows at a timeline time, and its blend weight.
 * PlayableGraph asks for source time on both sides of the clip as well as inside it, but for
 * weight only inside. The helpers at the top do the looping, bouncing and ramp shapes.
 */
#include "engine/timeline/TimelineClip.h"

#include <cmath>

namespace Engine {

namespace {

double Wrap(double value, double length) {
    // fmod keeps the sign of value, so times before the start need the correction: -0.5 with
    // length 2 gives 1.5.
    double r = std::fmod(value, length);
    return r < 0 ? r + length : r;
}

double PingPong(double value, double length) {
    // One full bounce takes twice the length: with length 2, a value of 3 is on the way back and
    // gives 1.
    double r = Wrap(value, 2 * length);
    return r > length ? 2 * length - r : r;
}

double Ramp(double x, ClipMixCurve curve) {
    x = std::clamp(x, 0.0, 1.0);
    return curve == ClipMixCurve::Smooth ? x * x * (3 - 2 * x) : x;
}

} // namespace

double TimelineClip::GetDuration() const {
    // A duration of 0 counts as set; only a negative one falls through to the asset and then the
    // default.
    if (Duration >= 0) return Duration;
    if (Asset)
        if (std::optional<double> natural = Asset->NaturalDuration()) return std::max(0.0, *natural);
    return DefaultDuration;
}

double TimelineClip::ExtrapolatedLocalTime(double time) const {
    const double start = Start, end = End();
    // Both ends count as inside, so a looping clip shows its last source time at its exact end
    // instead of jumping to its first.
    if (time >= start && time <= end) return ToLocalTime(time);
    const double length = GetDuration() * TimeScale; // source seconds the clip covers
    const ClipExtrapolation mode = time < start ? PreExtrapolation : PostExtrapolation;
    // Negative before the start. With Start 2, duration 3 and TimeScale 2, the length is 6; time 1
    // gives u = -2, which Loop turns into 4.
    const double u = (time - start) * TimeScale;
    // Must come before the switch, since fmod by a zero length gives NaN.
    if (length <= 0) return ClipIn;
    switch (mode) {
    case ClipExtrapolation::Loop:
        return ClipIn + Wrap(u, length);
    case ClipExtrapolation::PingPong:
        return ClipIn + PingPong(u, length);
    case ClipExtrapolation::Continue:
        return std::max(0.0, ClipIn + u); // a source has no time before its own start
    case ClipExtrapolation::None:
    case ClipExtrapolation::Hold:
        break;
    }
    return time < start ? ClipIn : ClipIn + length;
}

float TimelineClip::WeightAt(double time, double blendIn, double blendOut) const {
    const double in = blendIn > 0 ? blendIn : EaseInDuration;
    const double out = blendOut > 0 ? blendOut : EaseOutDuration;
    double weight = 1;
    if (in > 0 && time < Start + in) weight = Ramp((time - Start) / in, MixCurve);
    // When both ramps cover this time the lower one wins, so a short clip may never reach full
    // weight.
    if (out > 0 && time > End() - out) weight = std::min(weight, Ramp((End() - time) / out, MixCurve));
    return static_cast<float>(weight);
}

} // namespace Engine

namespace Engine {

void DescribeEnum(EnumTable<ClipExtrapolation>& values) {
    values.Add("None", ClipExtrapolation::None);
    values.Add("Hold", ClipExtrapolation::Hold);
    values.Add("Loop", ClipExtrapolation::Loop);
    values.Add("PingPong", ClipExtrapolation::PingPong);
    values.Add("Continue", ClipExtrapolation::Continue);
}

void DescribeEnum(EnumTable<ClipMixCurve>& values) {
    values.Add("Linear", ClipMixCurve::Linear);
    values.Add("Smooth", ClipMixCurve::Smooth);
}

void TimelineClip::Describe(FieldTable<TimelineClip>& fields) {
    fields.Add("DisplayName", &TimelineClip::DisplayName);
    fields.Add("Start", &TimelineClip::Start);
    fields.Add("Duration", &TimelineClip::Duration);
    fields.Add("ClipIn", &TimelineClip::ClipIn);
    fields.Add("TimeScale", &TimelineClip::TimeScale);
    fields.Add("EaseIn", &TimelineClip::EaseInDuration);
    fields.Add("EaseOut", &TimelineClip::EaseOutDuration);
    fields.Add("MixCurve", &TimelineClip::MixCurve);
    fields.Add("PreExtrapolation", &TimelineClip::PreExtrapolation);
    fields.Add("PostExtrapolation", &TimelineClip::PostExtrapolation);
    fields.Add("Asset", &TimelineClip::Asset);
}

} // namespace Engine
