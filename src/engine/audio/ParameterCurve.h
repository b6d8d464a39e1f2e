/// Maps a sound parameter's value to a pitch or gain factor through straight segments between points.
#pragma once

#include "engine/core/fields/FieldTable.h"

#include <span>

namespace Engine {

class ParameterCurve {
public:
    struct Point {
        float Value = 0;  ///< Parameter value, in the parameter's own units.
        float Factor = 1; ///< What the curve gives there.

        /// Written as [value, factor].
        static void Describe(FieldTable<Point>& fields);
    };

    /// Points sorted by Value; outside them the nearest end holds. No points give 1, so an unset curve
    /// changes nothing.
    static float Evaluate(std::span<const Point> points, float value);
};

} // namespace Engine
