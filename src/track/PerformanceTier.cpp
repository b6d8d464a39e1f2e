/*
 * Registers the members of a tier with the field table, each under a string equal to its member
 * name. The table works through member pointers, so it holds no tier values itself, and a new
 * member needs its own line here to become part of it.
 */
#include "track/PerformanceTier.h"

namespace Tandor {

void PerformanceTier::Describe(Engine::FieldTable<PerformanceTier>& fields) {
    fields.Add("DisplayName", &PerformanceTier::DisplayName);
    fields.Add("QualityLevel", &PerformanceTier::QualityLevel);
    fields.Add("AutoDetectGraphicsTier", &PerformanceTier::AutoDetectGraphicsTier);
    fields.Add("ReflectionTier", &PerformanceTier::ReflectionTier);
    fields.Add("SmokeUpdateTier", &PerformanceTier::SmokeUpdateTier);
    fields.Add("SkidUpdateTier", &PerformanceTier::SkidUpdateTier);
    fields.Add("VideoTier", &PerformanceTier::VideoTier);
    fields.Add("PostEffectsEnabled", &PerformanceTier::PostEffectsEnabled);
    fields.Add("UseRealTimeLightingRig", &PerformanceTier::UseRealTimeLightingRig);
    fields.Add("SphericalCulling", &PerformanceTier::SphericalCulling);
    fields.Add("CullingMask", &PerformanceTier::CullingMask);
    // The per-layer arrays have 32 entries indexed by layer number. TieringGroup looks up this one
    // through Flag: with entry 8 set, a group whose object is on layer 8 is hidden.
    fields.Add("CulledLayers", &PerformanceTier::CulledLayers);
    fields.Add("CullingLayerDistances", &PerformanceTier::CullingLayerDistances);
    // SceneTiering reads this one separately from CulledLayers, so a layer can stay visible and
    // still cast no shadows.
    fields.Add("CulledShadowLayers", &PerformanceTier::CulledShadowLayers);
    fields.Add("ShadowCullingLayerDistances", &PerformanceTier::ShadowCullingLayerDistances);
    fields.Add("DynamicReflectionFarPlaneDistance", &PerformanceTier::DynamicReflectionFarPlaneDistance);
    fields.Add("DynamicReflectionShadowDistance", &PerformanceTier::DynamicReflectionShadowDistance);
    fields.Add("DynamicReflectionCullingMask", &PerformanceTier::DynamicReflectionCullingMask);
    fields.Add("DynamicReflectionCulledLayers", &PerformanceTier::DynamicReflectionCulledLayers);
}

} // namespace Tandor
