/// The car hub: the one entry point through which the race, the physics simulation and ghost
/// replay reach a car's parts. It drives nothing itself; it forwards each call to the parts in a
/// fixed order, skipping those that are not set. Only the controller is required.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/SpeedUnit.h"
#include "physics/simulation/IPhysicsVehicle.h"
#include "race/vehicle/VehicleParts.h"
#include "track/TrackLighting.h"

#include <optional>
#include <vector>

namespace Tandor {

class RaceBehaviour;
class Track;
class VehicleController;

class Vehicle : public Engine::Component, public IPhysicsVehicle, public ITrackLitVehicle {
public:
    Engine::Handle<VehicleController> _controller;
    Engine::Handle<VehicleAudioPart> _audio;
    Engine::Handle<RaceBehaviour> _behaviour;
    Engine::Handle<VehicleEffectsPart> _effects;
    Engine::Handle<VehicleVisualsPart> _visuals;
    Engine::Handle<VehicleTelemetryPart> _telemetryDisplay;
    /// The body hull the simulation collides.
    Engine::Handle<ChassisShape> Chassis;
    VehicleCollisionSettings Settings;
    /// Seconds of the frame the race is running, as its hub hands them out before the steps: the
    /// per-frame work after the steps measures by it.
    float FrameTime = 0;

    VehicleController& Controller() const { return *_controller; }
    VehicleAudioPart* Audio() const { return _audio.TryGet(); }
    RaceBehaviour* Behaviour() const { return _behaviour.TryGet(); }
    VehicleEffectsPart* Effects() const { return _effects.TryGet(); }
    VehicleVisualsPart* Visuals() const { return _visuals.TryGet(); }
    VehicleTelemetryPart* TelemetryDisplay() const { return _telemetryDisplay.TryGet(); }

    /// Wires the parts for a loaded race; a null track gives the controller no navigation line.
    /// skidmarks is the race's shared mark mesh, handed to the effects.
    void OnRaceLoaded(Track* track, Skidmarks* skidmarks = nullptr);
    void ApplyPerformanceTier(const PerformanceTier& tier);
    void OnRacePaused();
    void OnRaceResumed();
    void OnRaceFinished();
    /// Teleports the car and resets it, then its race rules and effects.
    void SnapTo(Engine::Vector3 position, Engine::Quaternion rotation, SpeedUnit speed,
                std::optional<bool> drifting = std::nullopt, std::optional<bool> braking = std::nullopt,
                std::optional<bool> boosting = std::nullopt, bool resetState = true);
    /// Places the car, as replay does each frame; nothing else is reset.
    void MoveTo(Engine::Vector3 position, Engine::Quaternion rotation, SpeedUnit speed,
                std::optional<bool> drifting = std::nullopt, std::optional<bool> braking = std::nullopt,
                std::optional<bool> boosting = std::nullopt);
    void PreTransformUpdateFixedUpdate();
    void PostTransformUpdateFixedUpdate();
    /// A trigger met by the engine's own colliders.
    void InternalOnTriggerEnter(Engine::Component& other);

    // What the simulation sees.
    bool IsActiveAndEnabled() const override { return Component::IsActiveAndEnabled(); }
    void FrameUpdate() override;
    Engine::RigidBody* Rigidbody() override;
    ChassisShape* ChassisCollider() override { return Chassis.TryGet(); }
    VehicleSimulationModes SimulationMode() const override;
    const VehicleCollisionSettings& CollisionSettings() const override { return Settings; }
    Engine::Vector3 Gravity() const override;
    void SetInMagneticField(bool inField) override;
    void DrawDebugLine(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color) override;
    std::span<const PhysicsAxle> Axles() override { return mAxles; }
    std::span<IPhysicsWheel* const> Wheels() override { return mWheels; }
    void OnCollisionStart(const CollisionInfo& info) override;
    void OnColliding(const CollisionInfo& info) override;
    void OnCollisionEnd(const CollisionInfo&) override {}
    void OnTriggerStart(CollisionShape& trigger) override;
    void OnTriggering(CollisionShape& trigger) override;
    void OnTriggerEnd(CollisionShape&) override {}

    // What the track lighting sees.
    Engine::SceneObject& VehicleObject() override { return GetSceneObject(); }
    float TunnelLightingWeight() const override;
    void SetTunnelLightsEnabled(bool enabled) override;
    void SetDrivingLightsOn(bool on) override;
    IContactShadow* ContactShadow() override;

    static void Describe(Engine::FieldTable<Vehicle>& fields);

protected:
    /// The wheel lists the simulation reads are built as soon as the car exists, so that it can
    /// be added to a simulation before the race is wired.
    void Awake() override { RefreshAxles(); }

private:
    void RefreshAxles();

    std::vector<PhysicsAxle> mAxles;
    std::vector<IPhysicsWheel*> mWheels;
};

} // namespace Tandor
