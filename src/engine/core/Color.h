/// Linear-space RGBA colour in floats, and its 8-bit form.
#pragma once

#include "engine/core/Mathf.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// A default colour is opaque black. Arithmetic works on the four channels alike, alpha included,
// and does not clamp, so results may leave 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Exact float comparison: colours that differ only by rounding are unequal.
    bool operator==(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Extrapolates when t is outside 0 to 1: from 0.25 to 0.5 with t = 2 gives 0.75. Lerp clamps t
    // first.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Parses "#RRGGBB" or "#RRGGBBAA" (the leading # optional).
    static std::optional<Color> FromHex(std::string_view hex);
    // Only scales, with no gamma conversion: 255 becomes 1 and 51 becomes 0.2.
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color HSV(float h, float s, float v, float a = 1.0f);
    /// Packed 0xAABBGGRR, as GPUs read bytes in memory order.
    uint32_t ToRGBA32() const;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Differs from Black in alpha alone, which matters when the two are blended or compared.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
};

} // namespace Engine
