/// The faces the car hub (`Vehicle`) calls on the car's optional parts: its effects, sound,
/// visuals and telemetry display. In the game each is filled by the real part (`VehicleEffects`,
/// `VehicleAudio`, `VehicleVisuals`, `VehicleTelemetryDisplay`); the hub holds them through these
/// faces rather than by their own types so that the driving core (controller, hub, simulation)
/// builds and runs without the looks and sound behind them: the ghost car carries visuals only,
/// the tools drive cars with no looks at all, and tests stand in recording parts to check the
/// order of the calls. The hub skips a part that is not set.
#pragma once

#include "engine/scene/Component.h"
#include "physics/simulation/CollisionInfo.h"

namespace Tandor {

class CollisionShape;
class Skidmarks;
class IContactShadow;
class VehicleController;
class VehicleVisualsPart;
struct PerformanceTier;

class VehicleEffectsPart : public Engine::Component {
public:
    /// skidmarks is the race's shared mark mesh; null when the race has none.
    virtual void OnRaceLoaded(VehicleController& controller, VehicleVisualsPart* visuals,
                              Skidmarks* skidmarks) = 0;
    virtual void ApplyPerformanceTier(const PerformanceTier&) {}
    virtual void OnPause(bool paused) = 0;
    virtual void Reset() = 0;
    virtual void PreTransformUpdateFixedUpdate() = 0;
    /// The chassis roll follows the body after each step.
    virtual void ChassisRollPostTransformUpdateFixedUpdate() = 0;
    virtual void FrameUpdate() = 0;
    virtual void OnCollisionStart(CollisionInfo info) = 0;
    virtual void OnColliding(CollisionInfo info) = 0;
    /// Every step inside a trigger volume (tunnel lighting volumes among them).
    virtual void OnTriggering(CollisionShape& trigger) = 0;
    /// 0 outside a tunnel, 1 inside.
    virtual float TunnelLightingWeight() const { return 0; }
    virtual void SetTunnelLightsEnabled(bool) {}
};

class VehicleAudioPart : public Engine::Component {
public:
    virtual void SetVehicleController(VehicleController* controller) = 0;
    virtual void Stop() = 0;
    virtual void Resume() = 0;
    virtual void FrameUpdate() = 0;
    virtual void OnCollisionStart(CollisionInfo info) = 0;
};

class VehicleVisualsPart : public Engine::Component {
public:
    virtual void OnRaceLoaded(VehicleController& controller) = 0;
    virtual void UpdateMeshes() = 0;
    virtual void SetDrivingLightsOn(bool) {}
    /// None when the car has no blob shadow.
    virtual IContactShadow* ContactShadow() { return nullptr; }
};

class VehicleTelemetryPart : public Engine::Component {
public:
    virtual void OnRaceLoaded(VehicleController& controller) = 0;
    virtual void FrameUpdate() = 0;
};

} // namespace Tandor
