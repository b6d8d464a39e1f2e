/// A car's race rules: feeds the driver's inputs to the car model, decides when the car is off
/// the track, reacts to the track's triggers (drift zones, charged gates, boost pads, the finish,
/// scripted events), counts wall hits, drift zones and distance, and can put the car back on the
/// road. The car hub forwards its lifecycle, steps, collisions and triggers here.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "physics/simulation/CollisionInfo.h"
#include "physics/world/RaycastResult.h"
#include "race/input/ControlScheme.h"
#include "race/rules/RaceBehaviourSettings.h"

#include <functional>
#include <string>

namespace Tandor {

class ChargedGate;
class Vehicle;
class VehicleController;

class RaceBehaviour : public Engine::Component {
public:
    Engine::Handle<RaceBehaviourSettings> Settings;
    float BelowTrackThreshold = -1;          ///< Metres below the road surface that count as off it.
    float NormalizedTrackWidthThreshold = 1; ///< Share of half the road's width.
    float OffTrackGraceTime = 1.5f;          ///< Seconds.
    /// A car lying on its side or roof this long with no wheel down, slower than CapsizeSpeed,
    /// is off the track: it cannot drive on.
    float CapsizeTime = 1;  ///< Seconds.
    float CapsizeSpeed = 2; ///< m/s.
    /// The driver's buttons; none on a car no person drives.
    Engine::Handle<Tandor::ControlScheme> ControlScheme;

    int PlayerIndex = 0;
    std::function<void(const std::string&)> OnRaceEventTrigger;
    std::function<void(RaceBehaviour&)> OnFinished;
    /// Ray cast into the road alone (origin, direction, distance, hit); set by the race. Without
    /// one the car cannot respawn.
    std::function<bool(Engine::Vector3, Engine::Vector3, float, RaycastResult&)> TrackRaycast;

    bool IsOffTrack = false;
    float DistanceTravelled = 0; ///< Metres since the last reset.
    int NumCollisions = 0;       ///< Wall hits since the last reset.
    int DriftZones = 0;
    int FailedDriftZonesStartedLate = 0;
    int FailedDriftZonesStoppedEarly = 0;
    int FailedDriftZonesCollision = 0;
    float LargestDriftAngle = 0;        ///< Degrees.
    float LargestSteerDeceleration = 0; ///< m/s².
    Engine::Bounds TrackBounds{Engine::Vector3::Zero(), Engine::Vector3(5000, 5000, 5000)};
    Engine::Bounds Bounds; ///< The chassis box in the car's own space.
    Engine::Vector3 LastPosition;

    Tandor::Vehicle* Vehicle() const { return mVehicle; }
    VehicleController* Controller() const { return mController; }
    bool InputEnabled() const { return mInputEnabled; }
    bool InDriftZone() const { return mInDriftZone; }
    /// Lying still on its side or roof with no wheel on the road.
    bool IsCapsized() const;
    float OffTrackTimeRemaining() const {
        return IsOffTrack ? OffTrackGraceTime - mOffTrackTime : OffTrackGraceTime;
    }
    int FailedDriftZones() const {
        return FailedDriftZonesStartedLate + FailedDriftZonesStoppedEarly + FailedDriftZonesCollision;
    }
    bool HasActiveChargedGate() const { return static_cast<bool>(mActiveChargedGate); }
    /// 0..1 (or above, overcharged) of the armed gate; 0 without one.
    float ChargedGateCharge() const;

    virtual void OnRaceLoaded(Tandor::Vehicle& vehicle);
    /// After every snap of the car: the run's statistics and off-track time start again.
    virtual void Reset();
    virtual void ApplyInputs() {}
    virtual void UpdateInputs() {}
    virtual void PreTransformUpdateFixedUpdate();
    virtual void FrameUpdate();
    virtual void OnCollisionStart(CollisionInfo collisionInfo);
    virtual void OnTriggerEnter(Engine::Component& other);

    void EnableInput();
    /// Input off (clearing the car's inputs when it was on); the brake held at 1 or released.
    void DisableInput(bool forceBrake);

    /// Puts the car on the road at the point of the line nearest the position; with
    /// maintainOffset it keeps its place across the road.
    void SnapToTrackAtPosition(Engine::Vector3 position, bool maintainOffset);
    /// Puts the car back on the road a little ahead of where it left it.
    void Respawn();

    static void Describe(Engine::FieldTable<RaceBehaviour>& fields);

private:
    void CheckOffTrack();
    void EnterDriftZone(Engine::Component& trigger);
    void LeaveDriftZone() { mInDriftZone = false; }
    void StartBoost(float kph, float seconds);

    Tandor::Vehicle* mVehicle = nullptr;
    VehicleController* mController = nullptr;
    bool mInputEnabled = false;
    float mOffTrackTime = 0;
    bool mInDriftZone = false;
    bool mFailedThisDriftZone = false;
    float mDriftZoneDriftTime = 0;
    float mDriftZoneDriftDist = 0;
    Engine::Handle<ChargedGate> mActiveChargedGate;
};

/// The rules of a car driven by a person through the touch controls.
class HumanRaceBehaviour : public RaceBehaviour {
public:
    void OnRaceLoaded(Tandor::Vehicle& vehicle) override { RaceBehaviour::OnRaceLoaded(vehicle); }
    void ApplyInputs() override;
    void UpdateInputs() override {}

    static void Describe(Engine::FieldTable<HumanRaceBehaviour>& fields) { fields.Base<RaceBehaviour>(); }
};

} // namespace Tandor
