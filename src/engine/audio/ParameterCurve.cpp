/*
 * Evaluates a factor curve by holding its end values and interpolating linearly between
 * neighbouring points, and describes a point to content as a compact pair.
 */
#include "engine/audio/ParameterCurve.h"

#include <cmath>

namespace Engine {

void ParameterCurve::Point::Describe(FieldTable<Point>& fields) {
    fields.Compact = true;
    fields.Add("Value", &Point::Value);
    fields.Add("Factor", &Point::Factor);
}

float ParameterCurve::Evaluate(std::span<const Point> points, float value) {
    if (points.empty()) return 1;
    // Non-finite values take the first factor too, so NaN never reaches the interpolation.
    if (!std::isfinite(value) || value <= points.front().Value) return points.front().Factor;
    if (value >= points.back().Value) return points.back().Factor;
    for (size_t i = 1; i < points.size(); ++i) {
        const Point& a = points[i - 1];
        const Point& b = points[i];
        if (value > b.Value) continue;
        const float span = b.Value - a.Value;
        if (span <= 0) return b.Factor;
        // Points [0, 1] and [100, 2] with value 25 give 1 + 1 * 0.25 = 1.25.
        return a.Factor + (b.Factor - a.Factor) * ((value - a.Value) / span);
    }
    return points.back().Factor;
}

} // namespace Engine
