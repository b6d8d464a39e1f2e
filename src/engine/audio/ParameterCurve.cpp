#include "engine/audio/ParameterCurve.h"

#include <cmath>

namespace Engine {

float ParameterCurve::Evaluate(float value) const {
    if (Points.empty()) return 1;
    if (!std::isfinite(value) || value <= Points.front().Value) return Points.front().Factor;
    if (value >= Points.back().Value) return Points.back().Factor;
    for (size_t i = 1; i < Points.size(); ++i) {
        const Point& a = Points[i - 1];
        const Point& b = Points[i];
        if (value > b.Value) continue;
        const float span = b.Value - a.Value;
        if (span <= 0) return b.Factor;
        return a.Factor + (b.Factor - a.Factor) * ((value - a.Value) / span);
    }
    return Points.back().Factor;
}

} // namespace Engine
