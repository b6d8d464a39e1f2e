/// The framework's generic clamp and a tolerant three-way comparison of doubles.
#pragma once

#include <cmath>
#include <type_traits>

namespace Vantle {

struct MathUtil {
    /// `min` below the range, `val` inside it, `max` above. A NaN counts as below every number.
    template <typename T>
    static T Clamp(T val, T min, T max) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(val)) return min;
        }
        if (val < min) return min;
        if (!(max < val)) return val;
        return max;
    }

    /// 1 when a is more than `precision` above b, -1 when more than `precision` below, else 0.
    static int CompareTo(double a, double b, double precision) {
        double d = a - b;
        if (d > precision) return 1;
        if (d < -precision) return -1;
        return 0;
    }
};

} // namespace Vantle
