/*
 * Projects light onto nine basis functions per colour channel and sums them back for a surface
 * normal. The diffuse cosine weighting is applied when a directional light is added, so Evaluate
 * is a plain sum and probes can be added or scaled freely.
 */
#include "engine/render/SphericalHarmonicsL2.h"

namespace Engine {

namespace {

// Value of the constant first basis function, the square root of 1 / (4 pi).
constexpr float kY00 = 0.282095f;
// Cosine-lobe convolution per band (Ramamoorthi and Hanrahan, 2001), so that a light of
// intensity I straight above an upward-facing surface evaluates to about I, as the sun does.
constexpr float kBand[3] = {Mathf::PI, 2.0f * Mathf::PI / 3.0f, Mathf::PI / 4.0f};
// Band of each coefficient: one in band 0, three in band 1, five in band 2.
constexpr int kBandOf[9] = {0, 1, 1, 1, 2, 2, 2, 2, 2};

} // namespace

// Expects a unit vector; the callers in this struct normalise first.
std::array<float, 9> SphericalHarmonicsL2::Basis(Vector3 n) {
    float x = n.x, y = n.y, z = n.z;
    return {kY00,
            0.488603f * y,
            0.488603f * z,
            0.488603f * x,
            1.092548f * x * y,
            1.092548f * y * z,
            0.315392f * (3.0f * z * z - 1.0f),
            1.092548f * x * z,
            0.546274f * (x * x - y * y)};
}

// Dividing by the constant cancels its factor in Evaluate: 0.5 is stored as about 1.772 and comes
// back as 0.5.
void SphericalHarmonicsL2::AddAmbientLight(Color color) {
    Coefficients[0][0] += color.r / kY00;
    Coefficients[1][0] += color.g / kY00;
    Coefficients[2][0] += color.b / kY00;
}

void SphericalHarmonicsL2::AddDirectionalLight(Vector3 direction, Color color, float intensity) {
    Vector3 d = direction.Normalized();
    // A zero direction has no side to light from and adds nothing.
    if (d == Vector3::Zero()) return;
    auto basis = Basis(d);
    float rgb[3] = {color.r * intensity, color.g * intensity, color.b * intensity};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < CoefficientCount; ++i)
            Coefficients[c][i] += rgb[c] * basis[i] * kBand[kBandOf[i]];
}

// A light of 1 seen face on gives 0.25 + 0.5 + 0.3125 = 1.0625 from the three bands.
Color SphericalHarmonicsL2::Evaluate(Vector3 normal) const {
    auto basis = Basis(normal.Normalized());
    float rgb[3] = {};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < CoefficientCount; ++i)
            rgb[c] += Coefficients[c][i] * basis[i];
    // Three bands only approximate the cosine and can dip below zero: a normal 120 degrees from a
    // single light of 1 gives about -0.04, cut to 0 here.
    return {std::fmax(rgb[0], 0.0f), std::fmax(rgb[1], 0.0f), std::fmax(rgb[2], 0.0f), 1.0f};
}

SphericalHarmonicsL2 SphericalHarmonicsL2::operator*(float s) const {
    SphericalHarmonicsL2 r = *this;
    for (auto& channel : r.Coefficients)
        for (float& v : channel)
            v *= s;
    return r;
}

SphericalHarmonicsL2 SphericalHarmonicsL2::operator+(const SphericalHarmonicsL2& o) const {
    SphericalHarmonicsL2 r = *this;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < CoefficientCount; ++i)
            r.Coefficients[c][i] += o.Coefficients[c][i];
    return r;
}

bool SphericalHarmonicsL2::operator==(const SphericalHarmonicsL2& o) const {
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < CoefficientCount; ++i)
            if (!Mathf::Approximately(Coefficients[c][i], o.Coefficients[c][i])) return false;
    return true;
}

} // namespace Engine
