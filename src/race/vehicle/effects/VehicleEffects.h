/// Turns a car's driving state into particles and marks: drift smoke at the wheels and behind the
/// car, skid marks while drifting, sparks where the car meets a wall, brake-light and boost objects,
/// and the car's tunnel lighting weight. It also feeds collision impulses to the chassis roll.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "physics/simulation/CollisionInfo.h"
#include "race/vehicle/VehicleParts.h"
#include "race/vehicle/visuals/ChassisRollSimulator.h"
#include "track/PerformanceTier.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Tandor {

class CollisionShape;
class Skidmarks;
class Vehicle;
class VehicleController;
class VehicleVisuals;

/// How often a car's effects are updated, chosen by the device's performance tier.
using EffectUpdateTiers = PerformanceTier::EffectUpdateTiers;

class VehicleEffects : public VehicleEffectsPart {
public:
    enum class CollisionRegions {
        Unknown = -1,
        BottomOut = 0,
        FrontLeft = 1,
        FrontRight = 2,
        Left = 3,
        Right = 4,
        Count = 5
    };
    enum class GrindRegions { Unknown = -1, Left = 0, Right = 1 };
    enum class TunnelLightingVolumeTypes { BlendVolume = 0, Volume = 1 };

    struct SmokeEffect {
        Engine::AnimationCurve EmissionRateForSpeedCurve; ///< km/h → particles per second.
        Engine::Handle<Engine::ParticleSystem> SmokeParticleSystem;
        std::vector<Engine::ParticleSystem*> mParticleSystems; ///< Below the root; found at race load.
        /// The root and every system under it, found at race load: simulated one by one, they
        /// spare the frame a walk of the effect's tree.
        std::vector<Engine::ParticleSystem*> mSelfAndBelow;

        static void Describe(Engine::FieldTable<SmokeEffect>& fields);
    };

    struct AxleEntry {
        SmokeEffect LeftSmokeEffect, RightSmokeEffect;
        int LeftSkidmarkId = -1, RightSkidmarkId = -1; ///< Last section of each wheel's strip.

        static void Describe(Engine::FieldTable<AxleEntry>& fields);
    };

    struct CollisionEffect {
        Engine::Handle<Engine::SceneObject> Instance;
        float Timeout = 0; ///< Seconds left.
        std::span<Engine::ParticleSystem* const> ParticleSystems;
    };
    using GrindEffect = CollisionEffect;

    std::vector<AxleEntry> Axles;
    std::vector<Engine::Handle<Engine::SceneObject>> BrakeLightEffects, NitroEffects;
    SmokeEffect WashSmokeEffect;
    Engine::Handle<Engine::SceneObject> TunnelLightRig;
    Engine::Handle<Engine::SceneObject> CollisonBottomOut, CollisonFrontLeft, CollisonFrontRight,
        CollisonLeft, CollisonRight;
    float CollisionSupressTimeout = 2; ///< Seconds.
    float CollisionDestroyTimeout = 5; ///< Seconds.
    Engine::Handle<Engine::SceneObject> GrindLeft, GrindRight;
    float GrindMinSpeedKph = 10;
    float GrindTimeout = 0.75f;                ///< Seconds.
    float GrindDestroyTimeout = 0.75f;         ///< Seconds.
    Engine::AnimationCurve ForceForSpeedCurve; ///< km/h → sideways particle force, m/s².
    ChassisRollSimulator ChassisRoll;
    float MinTimeInAirBumpStopChassisRoll = 0.25f;      ///< Seconds.
    float BumpStopChassisRollMaxCollisionLength = 0.1f; ///< Seconds.

    /// The race's shared mark mesh; when none is given, the scene's object named "Skidmarks".
    Skidmarks* SkidmarkMesh = nullptr;
    VehicleController* Controller = nullptr;
    VehicleVisuals* Visuals = nullptr;

    void OnRaceLoaded(VehicleController* controller, VehicleVisuals* visuals, Skidmarks* skidmarks);
    /// Without a mesh from the race, the one already set, else the scene's object named "Skidmarks".
    void OnRaceLoaded(VehicleController& controller, VehicleVisualsPart* visuals,
                      Skidmarks* skidmarks) override;
    void ApplyPerformanceTier(const PerformanceTier& tier) override {
        ApplyPerformanceTier(tier.SmokeUpdateTier, tier.SkidUpdateTier);
    }
    void ApplyPerformanceTier(EffectUpdateTiers smokeTier, EffectUpdateTiers skidTier);
    void OnPause(bool paused) override;
    void Reset() override;
    /// Every simulation step, before the car model's own pre-step results are used.
    void PreTransformUpdateFixedUpdate() override;
    void ChassisRollPostTransformUpdateFixedUpdate() override {
        ChassisRoll.PostTransformUpdateFixedUpdate();
    }
    /// Once per rendered frame, after the frame's steps.
    void FrameUpdate() override;
    void OnCollisionStart(CollisionInfo info) override;
    void OnColliding(CollisionInfo info) override;
    void OnTriggering(CollisionShape& shape) override;

    /// 0..1, read by the track lighting.
    float TunnelLightingWeight() const override { return mTunnelLightingWeight; }
    bool TunnelLightsEnabled() const;
    void SetTunnelLightsEnabled(bool enabled) override;

    /// Which part of the car the first contact touched, in the car's own axes.
    CollisionRegions ClassifyCollisionRegion(const CollisionInfo& info) const;

    EffectUpdateTiers SmokeUpdateTier() const { return mSmokeUpdateTier; }
    EffectUpdateTiers SkidUpdateTier() const { return mSkidUpdateTier; }
    const std::vector<CollisionEffect>& CollisionEffects() const { return m_CollisionEffects; }
    const std::array<GrindEffect, 2>& GrindEffects() const { return m_GrindEffects; }
    float CollisionTimeout(CollisionRegions region) const;
    bool BumpStopChassisRollEnabled() const { return mBumpStopChassisRollEnabled; }

    static void Describe(Engine::FieldTable<VehicleEffects>& fields);

private:
    /// An instance of one template, made once and then reused: a copy per hit would allocate in
    /// the step. "Destroying" it stops and clears its particles and hands it back.
    struct Pooled {
        Engine::Handle<Engine::SceneObject> Object;
        std::vector<Engine::ParticleSystem*> Systems;
        std::vector<float> Rates; ///< Each system's own emission rate.
        float ReleaseTimer = -1;  ///< Seconds until a fading grind is stopped; negative: none.
        int Region = -1;          ///< Collision region (0..4) or grind side (5, 6).
    };
    Pooled* Acquire(int slot, const Engine::Handle<Engine::SceneObject>& source);
    void StartPooled(Pooled& pooled);
    static void Release(Pooled& pooled);
    Pooled* PoolOf(const Engine::SceneObject* instance);

    void UpdateSkids();
    void UpdateSmoke(float dt);
    void UpdateSmokeEffect(SmokeEffect& smoke, bool on, float dt);
    void AddCollisionToChassisRollSimulator(const CollisionInfo& info);
    float SidewaysForce(bool negate) const;
    static void SetForce(std::span<Engine::ParticleSystem* const> systems, float force);
    static void CollectBelow(SmokeEffect& smoke);

    /// The frame's length as the car's hub gives it, or the engine's outside a race.
    float FrameSeconds() const;

    Engine::Handle<Vehicle> mHub; ///< Found at race load: its frame time paces the effects.
    std::optional<bool> mShownBrakeLights, mShownNitro;
    float mTunnelLightingWeight = 0;
    int m_Tick = 0;
    bool mBumpStopChassisRollEnabled = false;
    float mBumpStopCollisionTimer = -1;
    std::optional<TunnelLightingVolumeTypes> mTunnelLightingVolume;
    EffectUpdateTiers mSmokeUpdateTier = EffectUpdateTiers::UpdateNormal;
    EffectUpdateTiers mSkidUpdateTier = EffectUpdateTiers::UpdateNormal;
    std::vector<CollisionEffect> m_CollisionEffects;
    std::array<float, 5> m_CollisionTimeouts{};
    std::array<GrindEffect, 2> m_GrindEffects;
    std::array<Pooled, 7> mPool; ///< Five impact regions, then grinding left and right.
};

} // namespace Tandor
