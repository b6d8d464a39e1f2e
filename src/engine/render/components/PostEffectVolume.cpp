#include "engine/render/components/PostEffectVolume.h"

namespace Engine {

PostEffectSettings PostEffectVolume::Blend(std::span<PostEffectVolume* const> candidates) {
    // At most a handful of volumes: a fixed array keeps the per-frame blend free of allocations.
    std::array<PostEffectVolume*, 16> chosen{};
    size_t count = 0;
    for (PostEffectVolume* v : candidates)
        if (count < chosen.size() && v && !v->IsDestroyed() && v->Enabled() &&
            v->GetSceneObject().ActiveInHierarchy() && v->Profile && v->Weight > 0)
            chosen[count++] = v;
    std::span<PostEffectVolume*> volumes(chosen.data(), count);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    for (size_t k = 1; k < volumes.size(); ++k)
        for (size_t j = k; j > 0 && volumes[j]->Priority < volumes[j - 1]->Priority; --j)
            std::swap(volumes[j], volumes[j - 1]);
    PostEffectSettings result;
    for (const PostEffectVolume* v : volumes) {
        // Blend the whole set, then put back the groups the profile leaves alone.
        PostEffectSettings before = result;
        result.BlendTowards(v->Profile->Settings, v->Weight);
        if (!v->Profile->OverrideColorGrade) {
            result.PostExposure = before.PostExposure, result.Contrast = before.Contrast;
            result.Saturation = before.Saturation, result.HueShift = before.HueShift;
            result.ColorFilter = before.ColorFilter;
        }
        if (!v->Profile->OverrideVignette) {
            result.VignetteIntensity = before.VignetteIntensity,
            result.VignetteSmoothness = before.VignetteSmoothness;
            result.VignetteRoundness = before.VignetteRoundness, result.VignetteColor = before.VignetteColor;
            result.VignetteCenter = before.VignetteCenter;
        }
        if (!v->Profile->OverrideBloom) {
            result.BloomIntensity = before.BloomIntensity, result.BloomThreshold = before.BloomThreshold;
            result.BloomScatter = before.BloomScatter, result.BloomTint = before.BloomTint;
        }
    }
    return result;
}

} // namespace Engine
