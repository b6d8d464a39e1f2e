/*
 * Passes race, physics and lighting calls on to the parts of one car. The controller is
 * dereferenced without a test in the race and step calls, while the other parts are looked up on
 * each call and skipped when unset. Each fixed step comes in two halves, before and after the
 * bodies move, and FrameUpdate does the per-frame work. The wheel lists are kept here as raw
 * pointers taken from the controller's axles, so they must be rebuilt when those axles change.
 */
#include "race/vehicle/Vehicle.h"

#include "engine/render/DebugDraw.h"
#include "physics/shapes/ChassisShape.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/WheelController.h"
#include "track/PerformanceTier.h"
#include "track/Track.h"

namespace Tandor {

// DrawMagneticForce and DrawGravityDampForce are not registered: PreTransformUpdateFixedUpdate
// sets them anew from the controller in each step.
void DescribeFields(Engine::FieldTable<VehicleCollisionSettings>& fields) {
    using S = VehicleCollisionSettings;
    fields.Add("GroundChassisRestitution", &S::GroundChassisRestitution);
    fields.Add("WallChassisRestitution", &S::WallChassisRestitution);
    fields.Add("ChassisBottomGroundFrictionCoefficient", &S::ChassisBottomGroundFrictionCoefficient);
    fields.Add("ChassisSideGroundFrictionCoefficient", &S::ChassisSideGroundFrictionCoefficient);
    fields.Add("RoofGroundFrictionCoefficient", &S::RoofGroundFrictionCoefficient);
    fields.Add("WallFrictionCoefficient", &S::WallFrictionCoefficient);
    fields.Add("MaximumWallFrictionImpulse", &S::MaximumWallFrictionImpulse);
    fields.Add("BumpStopBounciness", &S::BumpStopBounciness);
    fields.Add("MaxBumpStopConstraintRestitutionSpeed", &S::MaxBumpStopConstraintRestitutionSpeed);
    fields.Add("BumpStopCollisionLength", &S::BumpStopCollisionLength);
    fields.Add("MagneticAcceleration", &S::MagneticAcceleration);
    fields.Add("MagneticFieldGravityDamping", &S::MagneticFieldGravityDamping);
    fields.Add("DoApplyMagneticForce", &S::DoApplyMagneticForce);
}

// The wheel lists stay out of the table because RefreshAxles derives them from the controller's
// axles.
void Vehicle::Describe(Engine::FieldTable<Vehicle>& fields) {
    fields.Add("_controller", &Vehicle::_controller);
    fields.Add("_audio", &Vehicle::_audio);
    fields.Add("_behaviour", &Vehicle::_behaviour);
    fields.Add("_effects", &Vehicle::_effects);
    fields.Add("_visuals", &Vehicle::_visuals);
    fields.Add("_telemetryDisplay", &Vehicle::_telemetryDisplay);
    fields.Add("Chassis", &Vehicle::Chassis);
    fields.Add("Settings", &Vehicle::Settings);
}

// Builds two views of the same wheels. Clearing first lets it run both on Awake and on race load
// without listing a wheel twice. Without a controller both lists stay empty. Spans handed out
// earlier by Axles() or Wheels() must not be used after a rebuild, since the vectors may have
// moved their storage.
void Vehicle::RefreshAxles() {
    mAxles.clear();
    mWheels.clear();
    if (!_controller) return;
    for (const Axle& axle : _controller->Axles) {
        // An axle keeps its entry even when a wheel is unset, so readers of the axle list must
        // expect null sides; the flat wheel list holds set wheels only.
        mAxles.push_back({axle.LeftWheel.TryGet(), axle.RightWheel.TryGet()});
        if (axle.LeftWheel) mWheels.push_back(axle.LeftWheel.TryGet());
        if (axle.RightWheel) mWheels.push_back(axle.RightWheel.TryGet());
    }
}

// The controller goes first because the parts after it are handed the controller and may read what
// its own loading set up, such as the body and the wheel list.
void Vehicle::OnRaceLoaded(Track* track, Skidmarks* skidmarks) {
    RefreshAxles();
    VehicleController& controller = Controller();
    controller.OnRaceLoaded(track && track->NavigationSpline ? track->NavigationSpline.TryGet() : nullptr);
    if (RaceBehaviour* behaviour = Behaviour()) behaviour->OnRaceLoaded(*this);
    if (VehicleVisualsPart* visuals = Visuals()) visuals->OnRaceLoaded(controller);
    // The effects come after the visuals, which they are handed already loaded, or as null when
    // the car has none.
    if (VehicleEffectsPart* effects = Effects()) effects->OnRaceLoaded(controller, Visuals(), skidmarks);
    if (VehicleAudioPart* audio = Audio()) audio->SetVehicleController(&controller);
    if (VehicleTelemetryPart* telemetry = TelemetryDisplay()) telemetry->OnRaceLoaded(controller);
}

void Vehicle::ApplyPerformanceTier(const PerformanceTier& tier) {
    if (VehicleEffectsPart* effects = Effects()) effects->ApplyPerformanceTier(tier);
}

// Audio and effects are the parts told of a pause; nothing here stops the controller from being
// stepped.
void Vehicle::OnRacePaused() {
    if (VehicleEffectsPart* effects = Effects()) effects->OnPause(true);
    if (VehicleAudioPart* audio = Audio()) audio->Stop();
}

void Vehicle::OnRaceResumed() {
    if (VehicleEffectsPart* effects = Effects()) effects->OnPause(false);
    if (VehicleAudioPart* audio = Audio()) audio->Resume();
}

// Only the sound ends with the race; the effects are not paused and keep updating.
void Vehicle::OnRaceFinished() {
    if (VehicleAudioPart* audio = Audio()) audio->Stop();
}

// The car is moved before the rules and the effects reset, so whatever they read from it during
// the reset is the new pose. They are reset even when resetState is false; that flag goes to the
// controller alone.
void Vehicle::SnapTo(Engine::Vector3 position, Engine::Quaternion rotation, SpeedUnit speed,
                     std::optional<bool> drifting, std::optional<bool> braking, std::optional<bool> boosting,
                     bool resetState) {
    Controller().SnapTo(position, rotation, speed.mSpeedMPS, drifting, braking, boosting, resetState);
    if (RaceBehaviour* behaviour = Behaviour()) behaviour->Reset();
    if (VehicleEffectsPart* effects = Effects()) effects->Reset();
}

void Vehicle::MoveTo(Engine::Vector3 position, Engine::Quaternion rotation, SpeedUnit speed,
                     std::optional<bool> drifting, std::optional<bool> braking,
                     std::optional<bool> boosting) {
    Controller().MoveTo(position, rotation, speed.mSpeedMPS, drifting, braking, boosting);
}

void Vehicle::PreTransformUpdateFixedUpdate() {
    // The race rules run ahead of the controller, so a change they make to its inputs counts in
    // this same step.
    if (RaceBehaviour* behaviour = Behaviour()) behaviour->PreTransformUpdateFixedUpdate();
    VehicleController& controller = Controller();
    // The magnetic-field pass after this phase draws its forces when the car's switches ask.
    Settings.DrawMagneticForce = controller.ShowMagneticForce;
    Settings.DrawGravityDampForce = controller.ShowGravityDampingForce;
    controller.PreTransformUpdateFixedUpdate();
    if (VehicleEffectsPart* effects = Effects()) effects->PreTransformUpdateFixedUpdate();
}

// The effects follow the controller, whose wheels, speed and track offset are up to date for the
// moved body by then.
void Vehicle::PostTransformUpdateFixedUpdate() {
    Controller().PostTransformUpdateFixedUpdate();
    if (VehicleEffectsPart* effects = Effects()) effects->ChassisRollPostTransformUpdateFixedUpdate();
}

void Vehicle::FrameUpdate() {
    if (RaceBehaviour* behaviour = Behaviour()) behaviour->FrameUpdate();
    if (VehicleAudioPart* audio = Audio()) audio->FrameUpdate();
    if (VehicleEffectsPart* effects = Effects()) effects->FrameUpdate();
    if (VehicleVisualsPart* visuals = Visuals()) visuals->UpdateMeshes();
    if (VehicleTelemetryPart* telemetry = TelemetryDisplay()) telemetry->FrameUpdate();
}

void Vehicle::InternalOnTriggerEnter(Engine::Component& other) {
    if (RaceBehaviour* behaviour = Behaviour()) behaviour->OnTriggerEnter(other);
}

// Null until the controller has a body, which it looks up when the race is loaded if none was set
// before.
Engine::RigidBody* Vehicle::Rigidbody() {
    return _controller ? _controller->Rigidbody : nullptr;
}

// A car without a controller counts as a physics car, not as a ghost.
VehicleSimulationModes Vehicle::SimulationMode() const {
    return _controller && _controller->SimulationMode == VehicleController::SimulationModes::Ghost
               ? VehicleSimulationModes::Ghost
               : VehicleSimulationModes::Physics;
}

// The controller's gravity may differ from the usual downward 9.81 m/s², which stands in only when
// there is no controller.
Engine::Vector3 Vehicle::Gravity() const {
    return _controller ? _controller->Gravity : Engine::Vector3{0, -9.81f, 0};
}

void Vehicle::SetInMagneticField(bool inField) {
    if (_controller) _controller->InMagneticField = inField;
}

void Vehicle::DrawDebugLine(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color) {
    Engine::DebugDraw::Line(from, to, color);
}

void Vehicle::OnCollisionStart(const CollisionInfo& info) {
    // Each part gets its own copy, so that none can change what the next one sees.
    Controller().OnCollisionStart(CollisionInfo(info));
    if (RaceBehaviour* behaviour = Behaviour()) behaviour->OnCollisionStart(CollisionInfo(info));
    if (VehicleEffectsPart* effects = Effects()) effects->OnCollisionStart(info);
    if (VehicleAudioPart* audio = Audio()) audio->OnCollisionStart(info);
}

// Called for lasting contact, unlike OnCollisionStart; the race rules and the audio hear only of
// the start.
void Vehicle::OnColliding(const CollisionInfo& info) {
    Controller().OnColliding(info);
    if (VehicleEffectsPart* effects = Effects()) effects->OnColliding(info);
}

// Triggers met in the physics simulation and those met by the engine's colliders, through
// InternalOnTriggerEnter, end in the same race rules. A trigger seen by both would be reported
// twice.
void Vehicle::OnTriggerStart(CollisionShape& trigger) {
    if (RaceBehaviour* behaviour = Behaviour()) behaviour->OnTriggerEnter(trigger);
}

void Vehicle::OnTriggering(CollisionShape& trigger) {
    if (VehicleEffectsPart* effects = Effects()) effects->OnTriggering(trigger);
}

// Without effects the weight is 0, as for a car outside any tunnel.
float Vehicle::TunnelLightingWeight() const {
    const VehicleEffectsPart* effects = Effects();
    return effects ? effects->TunnelLightingWeight() : 0.0f;
}

void Vehicle::SetTunnelLightsEnabled(bool enabled) {
    if (VehicleEffectsPart* effects = Effects()) effects->SetTunnelLightsEnabled(enabled);
}

void Vehicle::SetDrivingLightsOn(bool on) {
    if (VehicleVisualsPart* visuals = Visuals()) visuals->SetDrivingLightsOn(on);
}

IContactShadow* Vehicle::ContactShadow() {
    VehicleVisualsPart* visuals = Visuals();
    return visuals ? visuals->ContactShadow() : nullptr;
}

} // namespace Tandor
