/// The values of the post effects (colour grade, vignette, bloom), as a volume sets them and as
/// several weighted volumes blend into one.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace Engine {

struct PostEffectSettings {
    // Colour grade.
    float PostExposure = 0.0f; ///< Stops.
    float Contrast = 1.0f;     ///< 1 leaves it; above 1 steepens around middle grey.
    float Saturation = 1.0f;   ///< 0 grey, 1 as is.
    float HueShift = 0.0f;     ///< Turns, −0.5..0.5.
    Color ColorFilter = Color::White();
    // Vignette.
    float VignetteIntensity = 0.0f; ///< 0..1.
    float VignetteSmoothness = 0.4f;
    float VignetteRoundness = 1.0f; ///< 1 round whatever the aspect, 0 follows the screen.
    Color VignetteColor = Color::Black();
    Vector2 VignetteCenter{0.5f, 0.5f};
    // Bloom.
    float BloomIntensity = 0.0f; ///< 0 turns it off.
    float BloomThreshold = 1.0f; ///< Linear brightness where bloom starts.
    float BloomScatter = 0.7f;   ///< 0..1: how far it spreads.
    Color BloomTint = Color::White();

    /// Moves every value towards `target` by `weight` (0..1), the way a volume of that weight
    /// blends over what lies beneath it.
    void BlendTowards(const PostEffectSettings& target, float weight);
};

} // namespace Engine
