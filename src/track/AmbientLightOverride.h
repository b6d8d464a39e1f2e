/// Lights the renderers below it with an ambient of its own (a colour and a few distant lights)
/// instead of the scene's, blended back towards the scene's by `EnvironmentBlendAmount`. Far
/// scenery uses it to sit in the light of the hour without casting or taking real lights.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SphericalHarmonicsL2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace Tandor {

class AmbientLightOverride : public Engine::Component {
public:
    struct DirectionalLight {
        Engine::Vector3 LightDirection{0, 1, 0}; ///< From the surface towards the light; any length.
        Engine::Color LightColor = Engine::Color::White(); ///< Linear.
        float LightIntesity = 1;
        static void Describe(Engine::FieldTable<DirectionalLight>& fields) {
            fields.Add("LightDirection", &DirectionalLight::LightDirection);
            fields.Add("LightColor", &DirectionalLight::LightColor);
            fields.Add("LightIntesity", &DirectionalLight::LightIntesity);
        }
    };

    float EnvironmentBlendAmount = 0;       ///< 0 all own light, 1 all the scene's.
    Engine::Color AmbientColor{0, 0, 0, 1}; ///< Linear, from every direction.
    std::vector<DirectionalLight> DirectionalLights;

    /// The light written into the renderers' block, as of the last update.
    const Engine::SphericalHarmonicsL2& OutputProbe() const { return mOutputProbe[0]; }
    /// Computes the light and sets it on every cached renderer.
    void Refresh();

    void Start() override;
    void LateUpdate() override { Refresh(); }
    void OnDisable() override;

    static void Describe(Engine::FieldTable<AmbientLightOverride>& fields) {
        fields.Add("EnvironmentBlendAmount", &AmbientLightOverride::EnvironmentBlendAmount);
        fields.Add("AmbientColor", &AmbientLightOverride::AmbientColor);
        fields.Add("DirectionalLights", &AmbientLightOverride::DirectionalLights);
    }

private:
    Engine::SphericalHarmonicsL2 mOverrideProbe;
    std::array<Engine::SphericalHarmonicsL2, 1> mOutputProbe{};
    std::vector<Engine::Handle<Engine::MeshRenderer>> mMeshRenderers;
    Engine::MaterialPropertyBlock mMaterialPropertyBlock;
};

} // namespace Tandor
