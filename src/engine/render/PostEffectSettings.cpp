/*
 * Blends one set of post effect values into another in place, field by field. Since each call
 * covers part of the result so far, order matters: 0 blended towards 1 and then 0, both at weight
 * 0.5, ends at 0.25.
 */
#include "engine/render/PostEffectSettings.h"

namespace Engine {

void PostEffectSettings::BlendTowards(const PostEffectSettings& t, float weight) {
    // Clamping once here keeps the unclamped lerps below between both ends; a weight of 1.5 acts
    // as 1.
    float w = Mathf::Clamp01(weight);
    auto mix = [w](float& a, float b) { a = Mathf::LerpUnclamped(a, b, w); };
    mix(PostExposure, t.PostExposure);
    mix(Contrast, t.Contrast);
    mix(Saturation, t.Saturation);
    mix(HueShift, t.HueShift);
    ColorFilter = Color::LerpUnclamped(ColorFilter, t.ColorFilter, w);
    mix(VignetteIntensity, t.VignetteIntensity);
    mix(VignetteSmoothness, t.VignetteSmoothness);
    mix(VignetteRoundness, t.VignetteRoundness);
    VignetteColor = Color::LerpUnclamped(VignetteColor, t.VignetteColor, w);
    VignetteCenter = VignetteCenter + (t.VignetteCenter - VignetteCenter) * w;
    mix(BloomIntensity, t.BloomIntensity);
    mix(BloomThreshold, t.BloomThreshold);
    mix(BloomScatter, t.BloomScatter);
    BloomTint = Color::LerpUnclamped(BloomTint, t.BloomTint, w);
}

} // namespace Engine
