#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
bool OutWeighted(const Keyframe& k) {
    return k.WeightedMode == Keyframe::WeightedModes::Out || k.WeightedMode == Keyframe::WeightedModes::Both;
}
bool InWeighted(const Keyframe& k) {
    return k.WeightedMode == Keyframe::WeightedModes::In || k.WeightedMode == Keyframe::WeightedModes::Both;
}

float Bezier(float p0, float p1, float p2, float p3, float s) {
    float r = 1.0f - s;
    return r * r * r * p0 + 3.0f * r * r * s * p1 + 3.0f * r * s * s * p2 + s * s * s * p3;
}

// Finds s in [0, 1] with Bezier(0, x1, x2, 1, s) = u. Newton converges in a few steps for the usual
// handles; bisection takes over when a step leaves the bracket, since weights near the ends make
// the time curve flat there.
float SolveBezierTime(float x1, float x2, float u) {
    float lo = 0.0f, hi = 1.0f, s = u;
    for (int i = 0; i < 32; ++i) {
        float x = Bezier(0.0f, x1, x2, 1.0f, s) - u;
        if (std::fabs(x) < 1e-7f) return s;
        if (x < 0)
            lo = s;
        else
            hi = s;
        float r = 1.0f - s;
        float dx = 3.0f * r * r * x1 + 6.0f * r * s * (x2 - x1) + 3.0f * s * s * (1.0f - x2);
        float next = dx > 1e-6f ? s - x / dx : -1.0f;
        s = next > lo && next < hi ? next : 0.5f * (lo + hi);
    }
    return s;
}

// The value of the segment from key a to key b at a time between them. Reached from one place only,
// so it is compiled into Evaluate: a curve is read a few dozen times in every step of a car.
float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) {
    float dt = b.Time - a.Time;
    if (dt <= 0.0f) return b.Value;
    if (std::isinf(a.OutTangent) || std::isinf(b.InTangent)) return time < b.Time ? a.Value : b.Value;
    float u = (time - a.Time) / dt;

    bool weighted = OutWeighted(a) || InWeighted(b);
    if (!weighted) {
        // Cubic Hermite with the tangents scaled to the segment's duration.
        float u2 = u * u, u3 = u2 * u;
        float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
        return h00 * a.Value + h10 * a.OutTangent * dt + h01 * b.Value + h11 * b.InTangent * dt;
    }
    float wOut = OutWeighted(a) ? std::clamp(a.OutWeight, 0.0f, 1.0f) : 1.0f / 3.0f;
    float wIn = InWeighted(b) ? std::clamp(b.InWeight, 0.0f, 1.0f) : 1.0f / 3.0f;
    float s = SolveBezierTime(wOut, 1.0f - wIn, u);
    float y1 = a.Value + a.OutTangent * dt * wOut;
    float y2 = b.Value - b.InTangent * dt * wIn;
    return Bezier(a.Value, y1, y2, b.Value, s);
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : Keys(std::move(keys)) {
    std::stable_sort(Keys.begin(), Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(Keys.begin(), Keys.end(), key.Time,
                               [](const Keyframe& k, float t) { return k.Time < t; });
    if (at != Keys.end() && at->Time == key.Time) return -1;
    auto index = at - Keys.begin();
    Keys.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length())
        throw std::out_of_range("curve key " + std::to_string(index) + " of " + std::to_string(Length()));
    Keys.erase(Keys.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
    float start = Keys.front().Time, end = Keys.back().Time, length = end - start;
    WrapModes mode = time < start ? PreWrapMode : (time > end ? PostWrapMode : WrapModes::Clamp);
    // An infinite time has no phase in a loop: it holds the end it ran past.
    if (length <= 0.0f || mode == WrapModes::Clamp || std::isinf(time)) return std::clamp(time, start, end);
    float offset = time - start;
    if (mode == WrapModes::Loop) {
        float wrapped = offset - std::floor(offset / length) * length;
        return start + std::clamp(wrapped, 0.0f, length);
    }
    float wrapped = offset - std::floor(offset / (2.0f * length)) * (2.0f * length);
    wrapped = std::clamp(wrapped, 0.0f, 2.0f * length);
    return start + (wrapped <= length ? wrapped : 2.0f * length - wrapped);
}

float AnimationCurve::Evaluate(float time) const {
    const size_t count = Keys.size();
    if (count == 0) return 0.0f;
    const Keyframe* first = Keys.data();
    const Keyframe* last = first + (count - 1);
    if (count == 1 || std::isnan(time)) return first->Value;
    // Within the keys' range no wrap mode applies: the time stands as it is.
    if (!(time >= first->Time && time <= last->Time)) time = WrapTime(time);
    if (time <= first->Time) return first->Value;
    if (time >= last->Time) return last->Value;
    // Between the only two keys the search below would find the second. Otherwise the segment ends
    // at the first key strictly after `time`; keys edited out of order make that search
    // meaningless, but it never leaves the list.
    const Keyframe* next = last;
    if (count > 2) {
        next = std::upper_bound(first, last + 1, time, [](float t, const Keyframe& k) { return t < k.Time; });
        next = std::clamp(next, first + 1, last);
    }
    return EvaluateSegment(*(next - 1), *next, time);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope),
                          Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

} // namespace Engine
