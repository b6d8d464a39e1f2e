/// Lights the cars of one race on one track: blends their ambient light towards the tunnel's in
/// tunnels, gives them reflections to suit the tier, switches their lamps in the dark, lays their
/// blob shadows on the road and cross-fades the global and tunnel post effects.
#pragma once

#include "physics/world/RaycastResult.h"

#include "engine/core/Math.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SphericalHarmonicsL2.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Engine {
class Cubemap;
class MeshRenderer;
class PostEffectVolume;
class ReflectionProbe;
class SceneObject;
} // namespace Engine

namespace Tandor {

/// A car's blob shadow, as the lighting sees it.
class IContactShadow {
public:
    virtual ~IContactShadow() = default;
    virtual Engine::Vector3 RaycastOrigin() const = 0;
    virtual Engine::Vector3 LightDirection() const = 0;
    virtual float MaxShadowDistance() const = 0;
    virtual bool TryAlign(Engine::Vector3 point, Engine::Vector3 normal, Engine::Vector3 forward) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

/// What the lighting needs of a car; the car fills it in.
class ITrackLitVehicle {
public:
    virtual ~ITrackLitVehicle() = default;
    virtual Engine::SceneObject& VehicleObject() = 0;
    /// 0 outside a tunnel, 1 inside.
    virtual float TunnelLightingWeight() const = 0;
    virtual void SetTunnelLightsEnabled(bool enabled) = 0;
    virtual void SetDrivingLightsOn(bool on) = 0;
    virtual IContactShadow* ContactShadow() = 0; ///< None when the car has no blob shadow.
};

/// The tunnel's ambient light and reflection, made by the lighting tools.
class TrackAmbientLightingSetup : public Engine::Asset {
public:
    Engine::Color SkyColor, EquatorColor, GroundColor; ///< Authoring only.
    std::shared_ptr<Engine::Cubemap> EnvironmentMap;
    float EnvironmentMapIntensity = 1;
    Engine::SphericalHarmonicsL2 ProbeCoefficients;
    float HDRReflectionIntensity = 4.594794f;

    void SetProbeCoefficients(const Engine::SphericalHarmonicsL2& probe) { ProbeCoefficients = probe; }
    /// The one stored probe, as the property blocks take it.
    std::span<const Engine::SphericalHarmonicsL2> GetProbeCoefficientArray() const {
        return {&ProbeCoefficients, 1};
    }
    float GetHDRReflectionIntensity() const { return HDRReflectionIntensity; }
    /// The intensity handed to renderers, fitted to the authored intensity.
    void RefreshHDRReflectionIntensity();
};

class TrackLighting : public Engine::Component {
public:
    /// One property block of ambient light and reflection, shared by a set of renderers: the
    /// tunnel's pieces, or one car.
    class AmbientLightingOverride {
    public:
        void InitialiseMaterialPropertyBlock();
        void SetProbeCoefficients(const Engine::SphericalHarmonicsL2& probe);
        void SetEnvironmentMap(std::shared_ptr<Engine::Cubemap> map);
        void SetEnvironmentMapIntensity(float intensity);
        void ClearMaterialPropertyBlock();
        void RefreshProbeCoefficientPropertyBlock();
        void RefreshEnvironmentMapPropertyBlock();
        void RefreshEnvironmentMapIntensityBlock();
        void ApplyTo(Engine::MeshRenderer& renderer) const;
        void ApplyTo(const std::vector<Engine::Handle<Engine::MeshRenderer>>& renderers) const;
        const Engine::SphericalHarmonicsL2& LightProbe() const { return mProbeCoefficients[0]; }
        const std::shared_ptr<Engine::Cubemap>& EnvironmentMap() const { return mEnvironmentMap; }
        float EnvironmentMapIntensity() const { return mEnvironmentMapIntensity; }
        /// None until the block is first made.
        const Engine::MaterialPropertyBlock* Block() const { return mMaterialPropertyBlock.get(); }

    private:
        std::array<Engine::SphericalHarmonicsL2, 1> mProbeCoefficients{};
        std::shared_ptr<Engine::Cubemap> mEnvironmentMap;
        float mEnvironmentMapIntensity = 1;
        std::unique_ptr<Engine::MaterialPropertyBlock> mMaterialPropertyBlock;
    };

    enum class ReflectionModes { Static = 0, Dynamic = 1 };
    struct DynamicReflectionSettings {
        int CullMask = -1;
        float FarPlaneDistance = 80;
        float ShadowDistance = 80;
    };
    using PerformRaycastCallback = std::function<bool(Engine::Vector3 origin, Engine::Vector3 direction,
                                                      float distance, RaycastResult& result)>;

    ITrackLitVehicle* PostEffectVehicle = nullptr;

    void Initialise(std::shared_ptr<TrackAmbientLightingSetup> setup,
                    std::vector<Engine::Handle<Engine::MeshRenderer>> tunnelMeshRenderers,
                    Engine::PostEffectVolume* globalVolume, Engine::PostEffectVolume* tunnelVolume);
    void OnRaceLoaded(PerformRaycastCallback raycastCallback);
    void SetPostEffectsEnabled(bool enabled);
    void AddVehicle(ITrackLitVehicle& vehicle, bool useRealTimeLightingRig, ReflectionModes reflectionMode,
                    DynamicReflectionSettings settings);
    void RemoveDynamicObject(ITrackLitVehicle& vehicle);
    void RemoveAllDynamicObjects();
    void FrameUpdate();
    void UpdatePostEffectWeights();
    size_t VehicleCount() const { return mVehicles.size(); }
    /// The block the tunnel's renderers share.
    const AmbientLightingOverride& TunnelOverride() const { return mTunnelAmbientLightingOverride; }
    const std::shared_ptr<TrackAmbientLightingSetup>& TunnelAmbientLightingSetup() const {
        return mTunnelAmbientLightingSetup;
    }
    const std::vector<Engine::Handle<Engine::MeshRenderer>>& TunnelMeshRenderers() const {
        return _TunnelMeshRenderers;
    }

    /// The scene's ambient scaled for blending: i² (1 + 0.1 (i − 1)) for ambient intensity i.
    static float AmbientFactor(float intensity) {
        return intensity * intensity * (1 + 0.1f * (intensity - 1));
    }

private:
    struct VehicleEntry {
        ITrackLitVehicle* Vehicle = nullptr;
        std::vector<Engine::Handle<Engine::MeshRenderer>> MeshRenderers;
        ReflectionModes ReflectionMode = ReflectionModes::Static;
        Engine::Handle<Engine::ReflectionProbe> ReflectionProbe;
        AmbientLightingOverride Override;
        /// The ambient light last blended for the car, and what it was blended from.
        bool Blended = false;
        float BlendWeight = 0, BlendFactor = 0;
        Engine::SphericalHarmonicsL2 Blend, BlendTunnel, BlendScene;
        /// What the renderers' blocks were last written from.
        bool Applied = false, AppliedHasCubemap = false, AppliedHasIntensity = false;
        Engine::SphericalHarmonicsL2 AppliedProbe;
        const Engine::Cubemap* AppliedCubemap = nullptr;
        float AppliedIntensity = 0;

        /// Rewrites the car's block from scratch: the blend, and the cubemap and intensity when
        /// given. `reblended` says the blend was worked out again since the last call; until it
        /// is, the block already holds it.
        void Update(bool reblended, const std::shared_ptr<Engine::Cubemap>* cubemap, const float* intensity);
    };

    PerformRaycastCallback mRaycastCallback;
    std::shared_ptr<TrackAmbientLightingSetup> mTunnelAmbientLightingSetup;
    std::vector<Engine::Handle<Engine::MeshRenderer>> _TunnelMeshRenderers;
    Engine::Handle<Engine::PostEffectVolume> _GlobalVolume, _TunnelVolume;
    AmbientLightingOverride mTunnelAmbientLightingOverride;
    std::vector<VehicleEntry> mVehicles;
};

} // namespace Tandor
