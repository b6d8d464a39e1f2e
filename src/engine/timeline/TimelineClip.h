/// A stretch of a track during which one playable asset is driven, with its easing, speed and extrapolation.
#pragma once

#include "engine/timeline/PlayableAsset.h"

#include <memory>
#include <string>

namespace Engine {

/// What a clip does with time outside its own range, up to the neighbouring clip.
enum class ClipExtrapolation { None = 0, Hold = 1, Loop = 2, PingPong = 3, Continue = 4 };
void DescribeEnum(EnumTable<ClipExtrapolation>& values);

/// The shape of a clip's ease and blend ramps.
enum class ClipMixCurve { Linear = 0, Smooth = 1 };
void DescribeEnum(EnumTable<ClipMixCurve>& values);

class TimelineClip {
public:
    /// Seconds a clip lasts when neither it nor its asset says.
    static constexpr double DefaultDuration = 1.0;

    std::string DisplayName;
    double Start = 0;           ///< Seconds on the timeline.
    double Duration = -1;       ///< Seconds on the timeline; negative takes the asset's own length.
    double ClipIn = 0;          ///< Seconds skipped at the start of the source.
    double TimeScale = 1;       ///< Source seconds per timeline second; above 0.
    double EaseInDuration = 0;  ///< Seconds of ramp from weight 0 at the start; an overlap replaces it.
    double EaseOutDuration = 0; ///< Seconds of ramp to weight 0 at the end; an overlap replaces it.
    ClipMixCurve MixCurve = ClipMixCurve::Linear;
    ClipExtrapolation PreExtrapolation = ClipExtrapolation::None;
    ClipExtrapolation PostExtrapolation = ClipExtrapolation::None;
    std::unique_ptr<PlayableAsset> Asset; ///< Null makes a behaviour that does nothing.

    /// Seconds on the timeline, the unset case resolved.
    double GetDuration() const;
    double End() const { return Start + GetDuration(); }

    /// Source time at a timeline time inside the clip, before extrapolation.
    double ToLocalTime(double time) const { return ClipIn + (time - Start) * TimeScale; }
    /// Source time at any timeline time, with the extrapolation on that side applied.
    double ExtrapolatedLocalTime(double time) const;
    /// Weight at a timeline time inside the clip, given the ramps the track resolved for it.
    float WeightAt(double time, double blendIn, double blendOut) const;

    static void Describe(FieldTable<TimelineClip>& fields);
};

} // namespace Engine
