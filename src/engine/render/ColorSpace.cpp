/*
 * Converts colours channel by channel with a plain power curve, so 0.5 becomes about 0.218 in
 * linear; values above 1 are not clamped.
 */
#include "engine/render/ColorSpace.h"

#include <cmath>

namespace Engine {

Color ColorSpace::SrgbToLinear(Color c) {
    // Negative input becomes 0, since pow of a negative base with this exponent gives NaN.
    auto f = [](float v) { return std::pow(std::fmax(v, 0.0f), 2.2f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Color ColorSpace::LinearToSrgb(Color c) {
    auto f = [](float v) { return std::pow(std::fmax(v, 0.0f), 1.0f / 2.2f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Color ColorSpace::LinearFromHex(std::string_view hex) {
    return SrgbToLinear(Color::FromHex(hex).value_or(Color::White()));
}

} // namespace Engine
