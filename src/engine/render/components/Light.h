/// A light source: the sun (directional, with the shadow map), or a point or spot light that
/// lights the renderers within its range.
#pragma once

#include "engine/render/components/ActiveList.h"
#include "engine/render/pipeline/RenderFrame.h"
#include "engine/scene/Component.h"

#include <array>

namespace Engine {

class Light : public Component {
public:
    enum class Types { Directional, Point, Spot };
    enum class ShadowModes { None, Hard, Soft };

    Types Type = Types::Point;
    Color Tint = Color::White();
    float Intensity = 1.0f;
    float Range = 10.0f;          ///< Metres.
    float SpotAngle = 30.0f;      ///< Full cone, degrees.
    float InnerSpotAngle = 21.8f; ///< Full cone where the light is at full strength, degrees.
    ShadowModes Shadows = ShadowModes::None;
    float ShadowStrength = 1.0f; ///< 0..1.
    int CullingMask = -1;        ///< Layers it lights, one bit per layer.
    /// Per layer: casters further from the camera than this throw no shadow; 0 means no limit.
    std::array<float, 32> LayerShadowCullDistances{};

    /// The light as the renderer draws it, placed by the transform (directional lights shine
    /// along the transform's forward).
    LightData MakeLightData() const;

    static const std::vector<Light*>& All() { return ActiveList<Light>::All(); }

protected:
    void OnEnable() override { ActiveList<Light>::Add(this); }
    void OnDisable() override { ActiveList<Light>::Remove(this); }
    void OnDestroy() override { ActiveList<Light>::Remove(this); }
};

} // namespace Engine
