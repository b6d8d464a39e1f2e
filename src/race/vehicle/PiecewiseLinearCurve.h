/// Builds a curve of straight segments, the shape speed curves must have so that a speed maps back
/// to exactly one time.
#pragma once

#include "engine/core/AnimationCurve.h"

#include <initializer_list>
#include <utility>

namespace Tandor {

inline Engine::AnimationCurve PiecewiseLinearCurve(std::initializer_list<std::pair<float, float>> points) {
    Engine::AnimationCurve curve;
    const std::pair<float, float>* p = points.begin();
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        float in = i > 0 ? (p[i].second - p[i - 1].second) / (p[i].first - p[i - 1].first) : 0.0f;
        float out = i + 1 < n ? (p[i + 1].second - p[i].second) / (p[i + 1].first - p[i].first) : 0.0f;
        if (i == 0) in = out;
        if (i + 1 == n) out = in;
        curve.Keys.emplace_back(p[i].first, p[i].second, in, out);
    }
    return curve;
}

} // namespace Tandor
