/*
 * Copies a light's settings into plain data for the renderer, forcing out-of-range values into
 * their limits on the way and leaving the component unchanged.
 */
#include "engine/render/components/Light.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

LightData Light::MakeLightData() const {
    LightData data;
    data.Type = Type == Types::Directional
                    ? LightData::Types::Directional
                    : (Type == Types::Spot ? LightData::Types::Spot : LightData::Types::Point);
    data.Position = GetTransform().Position();
    data.Direction = GetTransform().Forward();
    data.Tint = Tint;
    data.Intensity = std::max(Intensity, 0.0f);
    data.Range = std::max(Range, 0.0f);
    data.SpotAngle = Mathf::Clamp(SpotAngle, 1.0f, 179.0f);
    // Limited by the already clamped outer angle, so that must be set first: outer 20 with inner
    // 21.8 gives 20.
    data.InnerSpotAngle = Mathf::Clamp(InnerSpotAngle, 0.0f, data.SpotAngle);
    // Hard and Soft both become true here.
    data.Shadows = Shadows != ShadowModes::None;
    data.ShadowStrength = Mathf::Clamp01(ShadowStrength);
    data.LayerShadowCullDistances = LayerShadowCullDistances;
    data.CullingMask = CullingMask;
    return data;
}

} // namespace Engine
