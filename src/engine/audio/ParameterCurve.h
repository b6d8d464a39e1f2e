/// Maps a sound parameter's value to a pitch or gain factor through straight segments between points.
#pragma once

#include <vector>

namespace Engine {

class ParameterCurve {
public:
    struct Point {
        float Value = 0;  ///< Parameter value, in the parameter's own units.
        float Factor = 1; ///< What the curve gives there.
    };

    std::vector<Point> Points; ///< Sorted by Value; outside them the nearest end holds.

    /// 1 for a curve without points, so an unset curve changes nothing.
    float Evaluate(float value) const;
};

} // namespace Engine
