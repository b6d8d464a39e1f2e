/// Ambient light as third-order spherical harmonics: 9 coefficients per colour channel (27 floats),
/// stored so that Evaluate(normal) gives the diffuse light arriving at a surface facing `normal`.
#pragma once

#include "engine/core/Math.h"

#include <array>

namespace Engine {

struct SphericalHarmonicsL2 {
    static constexpr int CoefficientCount = 9;
    /// [channel 0..2 = r, g, b][coefficient 0..8], in the order of the real basis Y00, Y1−1, Y10,
    /// Y11, Y2−2, Y2−1, Y20, Y21, Y22.
    std::array<std::array<float, CoefficientCount>, 3> Coefficients{};

    void Clear() { Coefficients = {}; }
    /// Adds light of one colour from every direction.
    void AddAmbientLight(Color color);
    /// Adds a distant light arriving from `direction` (pointing from the surface towards the light;
    /// normalised here), of colour × intensity, projected with the cosine lobe of a diffuse surface.
    void AddDirectionalLight(Vector3 direction, Color color, float intensity);
    /// The diffuse light for a surface facing `normal` (alpha 1).
    Color Evaluate(Vector3 normal) const;

    float& operator()(int channel, int coefficient) { return Coefficients[channel][coefficient]; }
    float operator()(int channel, int coefficient) const { return Coefficients[channel][coefficient]; }

    SphericalHarmonicsL2 operator*(float s) const;
    SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& o) const;
    SphericalHarmonicsL2& operator*=(float s) { return *this = *this * s; }
    SphericalHarmonicsL2& operator+=(const SphericalHarmonicsL2& o) { return *this = *this + o; }
    bool operator==(const SphericalHarmonicsL2& o) const;

    /// The real basis functions at a unit direction.
    static std::array<float, CoefficientCount> Basis(Vector3 n);
};

} // namespace Engine
