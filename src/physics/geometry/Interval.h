/// A closed range of projections on an axis, for the box-triangle separating-axis test.
#pragma once

#include <algorithm>

namespace Tandor {

struct Interval {
    float Min = 0;
    float Max = 0;

    static bool Overlaps(Interval a, Interval b) { return !(a.Min > b.Max) && !(b.Min > a.Max); }
    /// False, with 0, when apart.
    static bool CalculateOverlap(Interval a, Interval b, float& overlap) {
        overlap = 0;
        if (!Overlaps(a, b)) return false;
        overlap = std::min(a.Max, b.Max) - std::max(a.Min, b.Min);
        return true;
    }
    /// Strictly inside on both ends.
    static bool Contains(Interval a, Interval b) { return b.Min > a.Min && b.Max < a.Max; }
};

} // namespace Tandor
