/// One graphics tier of the game: what a device of that class draws, reflects, shadows and culls.
/// Tiers are data; the track scene, the cars and the race each read the parts that concern them.
#pragma once

#include "engine/core/fields/FieldTable.h"

#include <array>
#include <string>

namespace Tandor {

struct PerformanceTier {
    static constexpr int LayersSize = 32;
    enum class QualityLevels { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
    enum class ReflectionTiers { Static = 0, Dynamic = 1 };
    enum class EffectUpdateTiers {
        Disabled = 0,
        UpdateNormal = 1,
        UpdatePhysicsHalf = 2,
        UpdatePhysicsFull = 3
    };
    enum class VideoTiers { Disabled = 0, Enabled = 1 };

    std::string DisplayName; ///< Tiers are told apart by it.
    QualityLevels QualityLevel = QualityLevels::Low;
    int AutoDetectGraphicsTier = 0; ///< The device graphics class that selects this tier.
    ReflectionTiers ReflectionTier = ReflectionTiers::Static;
    EffectUpdateTiers SmokeUpdateTier = EffectUpdateTiers::Disabled;
    EffectUpdateTiers SkidUpdateTier = EffectUpdateTiers::UpdateNormal;
    VideoTiers VideoTier = VideoTiers::Enabled;
    bool PostEffectsEnabled = true;
    bool UseRealTimeLightingRig = false;
    bool SphericalCulling = false;
    int CullingMask = 2147483647;
    std::array<bool, LayersSize> CulledLayers{};           ///< By render layer.
    std::array<float, LayersSize> CullingLayerDistances{}; ///< Metres; 0 uses the far plane.
    std::array<bool, LayersSize> CulledShadowLayers{};
    std::array<float, LayersSize> ShadowCullingLayerDistances{};
    float DynamicReflectionFarPlaneDistance = 80; ///< Metres.
    float DynamicReflectionShadowDistance = 80;   ///< Metres.
    int DynamicReflectionCullingMask = 2147483647;
    std::array<bool, LayersSize> DynamicReflectionCulledLayers{};

    /// True for a layer number in 0 … 31 whose entry is set; false for any other number.
    static bool Flag(const std::array<bool, LayersSize>& flags, int layer) {
        return layer >= 0 && layer < LayersSize && flags[static_cast<size_t>(layer)];
    }

    static void Describe(Engine::FieldTable<PerformanceTier>& fields);
};

} // namespace Tandor
