/// A response curve set by a designer: keys of time and value joined by cubic segments, read at any
/// time with a chosen behaviour before the first key and after the last.
#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

/// One key of a curve. Tangents are slopes in value per unit of time; an infinite tangent on
/// either side of a segment holds the earlier key's value until the later key (a step).
struct Keyframe {
    enum class WeightedModes { None, In, Out, Both };

    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
    /// How far the Bézier handle reaches into the neighbouring segment, as a share of its
    /// duration, in [0, 1]. Used only on the sides that `WeightedMode` marks as weighted; an
    /// unweighted side acts as 1/3, which makes the segment an ordinary Hermite cubic.
    float InWeight = 1.0f / 3.0f;
    float OutWeight = 1.0f / 3.0f;
    WeightedModes WeightedMode = WeightedModes::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : Time(time), Value(value), InTangent(inTangent), OutTangent(outTangent) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent, float inWeight,
                       float outWeight, WeightedModes mode = WeightedModes::Both)
        : Time(time), Value(value), InTangent(inTangent), OutTangent(outTangent), InWeight(inWeight),
          OutWeight(outWeight), WeightedMode(mode) {}
};

class AnimationCurve {
public:
    /// What the curve does outside its keys' time range.
    enum class WrapModes {
        Clamp,   ///< holds the end key's value
        Loop,    ///< repeats the key range
        PingPong ///< repeats it forwards, then backwards
    };

    /// Ordered by time. Code that edits the list directly keeps that order; the constructors and
    /// AddKey sort for you.
    std::vector<Keyframe> Keys;
    WrapModes PreWrapMode = WrapModes::Clamp;
    WrapModes PostWrapMode = WrapModes::Clamp;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}
    /// Keys in any order; they are sorted by time, keeping the given order among equal times.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// The curve's value at `time`. No keys give 0; one key gives its value everywhere.
    float Evaluate(float time) const;

    int Length() const { return static_cast<int>(Keys.size()); }
    /// Time of the first and last key, or 0 without keys.
    float StartTime() const { return Keys.empty() ? 0.0f : Keys.front().Time; }
    float EndTime() const { return Keys.empty() ? 0.0f : Keys.back().Time; }

    /// Inserts a key in time order and returns its index, or -1 (and changes nothing) when a key
    /// already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    /// Throws std::out_of_range on a bad index.
    void RemoveKey(int index);

    /// A straight line between two points, with matching tangents at both keys; equal times give
    /// a single key.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    /// Flat at both ends, smooth in between.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

private:
    float WrapTime(float time) const;
};

} // namespace Engine
