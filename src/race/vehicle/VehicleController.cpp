/*
 * Steps the car's motion and keeps the state that the forces, wheels and telemetry read. The half
 * before the bodies move projects the car onto the track line, refreshes the cached state and then
 * applies the forces; the half after it updates drift and wheels, refreshes the state again and
 * measures the offset from the line. A ghost skips the forces: its pose and speed come from
 * MoveTo, and its velocity is worked out from the distance covered. OnRaceLoaded must run first,
 * since it finds the body, lists the wheels and creates the projector.
 */
#include "race/vehicle/VehicleController.h"

#include "track/SplineComponent.h"

#include "engine/core/Mathf.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/SpeedUnit.h"
#include "physics/contacts/CollisionManifold.h"
#include "physics/shapes/ICollisionShape.h"
#include "race/vehicle/BodyMotion.h"
#include "race/vehicle/PiecewiseLinearCurve.h"
#include "race/vehicle/WheelController.h"

#include "engine/render/DebugDraw.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

namespace Tandor {

using namespace Engine;

namespace {

// Seconds of one fixed step. Both halves of the step use it, so the rates they work out belong to
// the same span of time.
float Dt() {
    return Time::FixedDeltaTime();
}

float SignedAngleDegrees(Vector3 from, Vector3 to, Vector3 axis) {
    return Vector3::SignedAngle(from, to, axis);
}

/// The telemetry keys in the order of VehicleController::TelemetryKeys.
constexpr std::array<std::string_view, 12> kTelemetryNames{"NormalisedRPM",
                                                           "DriftAngle",
                                                           "ClampedNormalisedTotalTireLoad",
                                                           "Drifting",
                                                           "Sideways Speed",
                                                           "Drift Grip Force",
                                                           "Drift Braking Force",
                                                           "Drift Steering Torque",
                                                           "DriftDirection",
                                                           "Grip Impulse",
                                                           "Downforce",
                                                           "Acceleration"};

} // namespace

VehicleController::VehicleController() {
    // Fair defaults for a car asset that leaves a curve empty; each car tunes its own.
    DownforceCurve = AnimationCurve::Linear(0, 0, 1, 1);
    SteeringYawSpeedForSpeedCurve = AnimationCurve::Linear(0, 1, 1, 1);
    DriftAngleSpeedLossScale = AnimationCurve::Linear(0, 0, 90, 0);
    SteeringDecelerationScaleForSpeed = AnimationCurve::Linear(0, 0, 1, 1);
    SteeringDecelerationScaleForSteeringAngle = AnimationCurve::Linear(0, 0, 1, 1);
    // Degrees of wheel lock over normalised speed: 35 at standstill, 12 at top speed and 23.5
    // halfway.
    SteeringAngleCurve = AnimationCurve::Linear(0, 35, 1, 12);
    DriftFrictionCoefficientCurve = AnimationCurve::Linear(0, 0, 10, 6);
    DriftAngleBrakingForceScaleCurve = AnimationCurve::Linear(0, 0, 90, 3);
    DriftBrakingScaleForSpeedCurve = AnimationCurve::Linear(0, 1, 1, 1);
    AdditionalSteeringTorqueCurve = AnimationCurve::Linear(0, 3, 60, 1);
    MaxYawSpeedForDriftAngleCurve = AnimationCurve::Linear(0, 1.5f, 60, 2.5f);
    // The drive looks up times by straight interpolation between keys, so the curve must be
    // straight there too; with eased tangents, the time found for a speed would read back as a
    // different speed. The last key, 230 km/h, is also the top speed that NormalizedSpeed measures
    // against.
    Power.SpeedCurve = PiecewiseLinearCurve({{0, 0}, {2.5f, 100}, {7, 180}, {14, 230}});
    Power.ReversingSpeedCurve = PiecewiseLinearCurve({{0, 0}, {3, 35}});
}

Vector3 VehicleController::CarForward() const {
    return GetTransform().Forward();
}
Vector3 VehicleController::CarUp() const {
    return GetTransform().Up();
}
Vector3 VehicleController::CarRight() const {
    return GetTransform().Right();
}

Vector3 VehicleController::Velocity() const {
    return Rigidbody ? Rigidbody->Velocity : Vector3{};
}

// The sign is dropped, so reversing is also measured against the forward top speed: with a top of
// 230 km/h, 115 km/h either way gives 0.5.
float VehicleController::NormalizedSpeed() const {
    return Mathf::InverseLerp(0, SpeedUnit::KPHtoMPS(Power.MaximumSpeed()), std::fabs(Speed));
}

float VehicleController::LocalCenterOfMassY() const {
    return Rigidbody ? Rigidbody->CenterOfMass.y : 0.0f;
}

// Looks the key up before inserting, so that a string is built only the first time a key is seen.
// A null map turns the call into nothing.
void VehicleController::RecordTelemetryValue(Telemetry* map, std::string_view key, float value) {
    if (map == nullptr) return;
    auto it = map->find(key);
    if (it == map->end())
        map->emplace(std::string(key), value);
    else
        it->second = value;
}

// The first call for a key finds or creates its map entry and remembers the address of the value;
// later calls write straight through that pointer without a lookup. This holds only while the
// entry stays in the map and is not moved, so entries must not be erased without clearing the
// slots as well.
void VehicleController::Record(TelemetryKeys key, float value) {
    float*& slot = mTelemetrySlots.Values[static_cast<size_t>(key)];
    if (slot == nullptr) {
        // The enum value indexes both the slots and the names. A new key therefore needs its name
        // at the same place in the list.
        const std::string_view name = kTelemetryNames[static_cast<size_t>(key)];
        RecordTelemetryValue(&mTelemetry, name, value);
        slot = &mTelemetry.find(name)->second;
        return;
    }
    *slot = value;
}

void VehicleController::OnRaceLoaded() {
    // A body that was set beforehand is kept; otherwise the one on the car's own object is used.
    // Without either, the car loads but has no mass properties, and the pre-step returns before
    // any force.
    if (Rigidbody == nullptr) Rigidbody = GetComponent<RigidBody>();
    if (Rigidbody != nullptr) {
        if (CenterOfMass != nullptr)
            Rigidbody->CenterOfMass = GetTransform().InverseTransformPoint(CenterOfMass->Position());
        // With no rotation, the inertia values below apply to the car's own right, up and forward
        // axes.
        Rigidbody->InertiaTensorRotation = Quaternion::Identity();
        float m = Rigidbody->Mass;
        Vector3 s = ChassisSize;
        // Inertia of a solid box of the chassis size, where each axis uses the two sides across
        // it. For 1200 kg and a box 2 wide, 1 high and 4 long this gives 1700 about x, 2000 about
        // y and 500 about z, so the car rolls more easily than it pitches or yaws.
        Rigidbody->InertiaTensor = {m / 12 * (s.y * s.y + s.z * s.z), m / 12 * (s.x * s.x + s.z * s.z),
                                    m / 12 * (s.x * s.x + s.y * s.y)};
    }
    // Emptied first, so that loading a second race does not list the wheels twice.
    Wheels.clear();
    for (const Axle& axle : Axles) {
        for (WheelController* wheel : {axle.LeftWheel.TryGet(), axle.RightWheel.TryGet()}) {
            if (wheel == nullptr) continue;
            Wheels.push_back(wheel);
            wheel->LateralFrictionForcesEnabled = false;
        }
        // The mean of both wheels of a powered axle. With several powered axles the last complete
        // one decides; with none the radius keeps its earlier value.
        if (axle.Power && axle.LeftWheel && axle.RightWheel)
            WheelRadius = (axle.LeftWheel->radius() + axle.RightWheel->radius()) * 0.5f;
    }
    // Every telemetry key exists from the start, so a step only updates values in place.
    for (size_t k = 0; k < kTelemetryNames.size(); ++k)
        Record(static_cast<TelemetryKeys>(k), 0);
}

void VehicleController::OnRaceLoaded(const SplineComponent* navigationSpline) {
    OnRaceLoaded();
    mNavigationLine = navigationSpline;
    // The projector needs an object of its own because MoveTo shifts the transform of the object
    // it sits on; on the car's object it would move the car. A projector that exists already is
    // reused on the next load.
    if (!Spline) {
        SceneObject& child = SceneObject::Create("SplineProjector", &GetSceneObject());
        Spline = &child.AddComponent<SplineProjector>();
    }
    // Setting the line drops the old result and makes the next projection search all of it,
    // starting from the car's position set below.
    Spline->SetSpline(navigationSpline);
    Spline->MoveTo(GetTransform().Position());
}

// Null while there is no projector or no projection has landed yet, so callers must test it. The
// pointer refers to the projector's own result, which the next projection overwrites.
const TrackProjection* VehicleController::Projection() const {
    const SplineProjector* projector = Spline.TryGet();
    return projector && projector->HasResult() ? &projector->Result() : nullptr;
}

// Without a projector or a line TrackPercent keeps its last value.
void VehicleController::ProjectOntoLine() {
    SplineProjector* projector = Spline.TryGet();
    if (projector == nullptr || projector->Spline() == nullptr) return;
    projector->Project();
    TrackPercent = projector->Percent();
}

// Derives everything the rest of the step reads about ground contact, slide and speed from the
// wheels and the body. It must run again whenever either has changed, which is why both halves of
// a step and SnapTo call it.
void VehicleController::RefreshCachedState() {
    mGroundedWheelCount = mGroundedPoweredWheelCount = 0;
    Vector3 normalSum;
    float totalLoad = 0;
    for (const Axle& axle : Axles)
        for (WheelController* wheel : {axle.LeftWheel.TryGet(), axle.RightWheel.TryGet()}) {
            if (wheel == nullptr || !wheel->isGrounded()) continue;
            ++mGroundedWheelCount;
            if (axle.Power) ++mGroundedPoweredWheelCount;
            normalSum += wheel->wheelHit.normal;
            totalLoad += wheel->wheel.tireLoad;
        }
    Vector3 v = Velocity();
    Vector3 forward = CarForward();
    if (mGroundedWheelCount > 0) {
        // The mean of the contact normals stands for the road plane under the car, so one wheel on
        // a kerb tilts it only partly.
        Vector3 n = normalSum / static_cast<float>(mGroundedWheelCount);
        TrackNormal = n;
        // With the normal pointing up and the car facing forward, this order of the cross product
        // gives the right-hand side; swapping the operands would give the left. The second product
        // then turns it into the forward direction lying in the road plane.
        TrackRight = Vector3::Cross(n, forward);
        TrackForward = Vector3::Cross(*TrackRight, n);
        // Taking away the part along the normal leaves the motion within the road plane.
        TrackVelocity = v - n * Vector3::Dot(n, v);
        TrackVelocityDirection = TrackVelocity->Normalized();
        // Rounding can push the dot product just past 1, where acos would return NaN.
        float cosine = Mathf::Clamp(Vector3::Dot(v.Normalized(), forward), -1.0f, 1.0f);
        // The sign tells the side of the slide. A car facing forward but travelling 45 degrees to
        // its right gets a drift angle of -45; to its left it gets +45.
        float sign = Mathf::Sign(Vector3::Dot(CarUp(), Vector3::Cross(*TrackVelocityDirection, forward)));
        DriftAngle = std::acos(cosine) * Mathf::Rad2Deg * sign;
    } else {
        // In the air there is no road plane. UpdateWheels tests these for a value before it uses
        // them.
        TrackForward.reset();
        TrackNormal.reset();
        TrackRight.reset();
        DriftAngle = 0;
    }
    Record(TelemetryKeys::DriftAngle, DriftAngle);
    // The full length of the velocity, sideways and vertical motion included, with the sign of its
    // forward part: 3 m/s ahead and 4 m/s sideways give 5. A ghost keeps the speed that MoveTo was
    // given.
    if (SimulationMode != SimulationModes::Ghost)
        Speed = Mathf::Sign(Vector3::Dot(forward, v)) * v.Magnitude();
    float weight = Rigidbody ? Rigidbody->Mass * Gravity.Magnitude() : 0.0f;
    // Share of the car's weight resting on its tyres. At 1200 kg and 9.81 m/s² the weight is 11772
    // N, so a load of 5886 N gives 0.5. A hard landing is capped at 1, and a car without load or
    // body gets 0.
    ClampedNormalisedTotalTireLoad = totalLoad > 0 && weight > 0 ? std::fmin(totalLoad / weight, 1.0f) : 0.0f;
    Record(TelemetryKeys::ClampedNormalisedTotalTireLoad, ClampedNormalisedTotalTireLoad);
}

// Splits the car's distance from the projected point into sideways, height and lengthwise parts,
// then places the projector for the next step. Without a projection the offsets keep their last
// values and the projector just follows the car.
void VehicleController::UpdateTrackOffset() {
    Vector3 position = GetTransform().Position();
    SplineProjector* projector = Spline.TryGet();
    const TrackProjection* projection = Projection();
    if (projection == nullptr) {
        if (projector) projector->MoveTo(position);
        return;
    }
    const TrackProjection& p = *projection;
    float lateral = Vector3::Dot(position - p.Position, p.Right);
    // The point on the line's cross direction level with the car, so that height and lengthwise
    // rest are measured without the sideways part.
    Vector3 q = p.Position + p.Right * lateral;
    float height = Vector3::Dot(position - q, p.Normal);
    float along = Vector3::Dot(position - q, p.Direction);
    // Runs from -1 at one road edge to 1 at the other and beyond them off the road: 3 m to the
    // right on a road 12 m wide gives 0.5.
    NormalizedTrackOffset = p.Width > 0 ? lateral / (p.Width * 0.5f) : 0.0f;
    TrackOffset = {lateral, height, along};
    // Pulled onto the centre line, the next projection stays continuous while the car is on the
    // road; far off it the projector follows the car itself.
    if (ShowSplineSamples) DebugDraw::Ray(q, p.Normal * 5, Color::Green());
    // On a 12 m road, a car 3 m to the right has its projector pulled back by 3 m. Just past the
    // edge, at 6.18 m or 1.03, the pull is held at 6 m; above 1.05 there is none.
    projector->MoveTo(
        std::fabs(NormalizedTrackOffset) > 1.05f
            ? position
            : position - p.Right * (Mathf::Clamp(NormalizedTrackOffset, -1.0f, 1.0f) * p.Width * 0.5f));
}

void VehicleController::UpdateWheels() {
    float maxAngle = SteeringAngleCurve.Evaluate(NormalizedSpeed());
    for (const Axle& axle : Axles) {
        // In a grounded drift the steered wheels point where the car is travelling, within the
        // lock allowed at this speed, and the steering input does not turn them. In an airborne
        // drift they stand straight. Otherwise the input scales the lock: 0.5 at a lock of 35
        // degrees turns them by 17.5.
        if (axle.Steer) {
            float angle;
            if (Drifting && mGroundedWheelCount > 0 && TrackForward && TrackVelocityDirection && TrackNormal)
                angle = Mathf::Clamp(SignedAngleDegrees(*TrackForward, *TrackVelocityDirection, *TrackNormal),
                                     -maxAngle, maxAngle);
            else if (Drifting)
                angle = 0;
            else
                angle = maxAngle * SteeringAngle;
            if (axle.LeftWheel) axle.LeftWheel->SetSteerAngle(angle);
            if (axle.RightWheel) axle.RightWheel->SetSteerAngle(angle);
        }
        // The steering angle is set before the update, so the wheel works with this step's angle.
        if (axle.LeftWheel) axle.LeftWheel->UpdateWheel();
        if (axle.RightWheel) axle.RightWheel->UpdateWheel();
    }
}

// For a car that has been placed instead of simulated. Each wheel first takes over its new place,
// and only then looks for the ground and updates its visuals, so that neither works from the old
// pose.
void VehicleController::UpdateWheelVisualsOnly() {
    for (const Axle& axle : Axles)
        for (WheelController* wheel : {axle.LeftWheel.TryGet(), axle.RightWheel.TryGet()}) {
            if (wheel == nullptr) continue;
            wheel->SyncToTransform();
            wheel->HitUpdate();
            wheel->VisualOnlyUpdate();
        }
}

void VehicleController::PreTransformUpdateFixedUpdate() {
    // Uses the place UpdateTrackOffset left the projector at after the last step.
    ProjectOntoLine();
    // Position and speed are noted before the bodies move; the post-step takes the ghost's
    // velocity and the acceleration from the difference.
    mFrameStartPosition = GetTransform().Position();
    mFrameStartSpeed = Speed;
    // A ghost is placed by replay, so its body is made kinematic and forces do not move it. This
    // is set in every step, so a change of mode takes hold at the next one.
    if (Rigidbody) Rigidbody->IsKinematic = SimulationMode == SimulationModes::Ghost;
    // One wheel on the ground is enough to restart the count. The wheel count is the one left by
    // the last refresh.
    TimeInAir = mGroundedWheelCount > 0 ? 0.0f : TimeInAir + Dt();
    if (SimulationMode == SimulationModes::Ghost || Rigidbody == nullptr) return;
    // The offset from the line and the projector's next place wait for the post-step, which works
    // them out again after the bodies move; nothing reads them in between.
    RefreshCachedState();
    if (DoApplyGravity) ApplyGravity();
    // Comes after the refresh, which supplies Speed, and before the engine force, so that gear and
    // speed gain belong to this step.
    Power.Simulate(Speed, Throttle, Dt());
    Record(TelemetryKeys::NormalisedRPM, Power.NormalisedRPM());
    ApplyEngineForce();
    ApplyBraking();
    ApplyDriftForces();
    ApplyDrag();
    if (DoApplyTyreForces) ApplyTyreForces();
    ApplyBoost();
    if (DoApplyDownforce) ApplyDownforce();
    if (DoVelocityDamping) ApplyVelocityDamping();
    HoldUprightAgainstWall();
}

void VehicleController::PostTransformUpdateFixedUpdate() {
    if (SimulationMode == SimulationModes::Ghost) {
        // A ghost's body is not driven by forces, so its velocity is derived from its movement:
        // 0.5 m in a step of 0.02 s gives 25 m/s.
        if (Rigidbody) Rigidbody->Velocity = (GetTransform().Position() - mFrameStartPosition) / Dt();
        UpdateWheelVisualsOnly();
    } else {
        UpdateDrifting();
    }
    // The wheels come before the refresh, which reads their contacts and loads; the other way
    // round the cached state would be a step behind.
    UpdateWheels();
    RefreshCachedState();
    UpdateTrackOffset();
    // Metres per second squared: going from 20 to 20.1 m/s in 0.02 s gives 5.
    Acceleration = (Speed - mFrameStartSpeed) / Dt();
    Record(TelemetryKeys::Acceleration, Acceleration);
}

// Unlike MoveTo, this breaks with the motion before it: the body stops, air time and wall contact
// are forgotten, and the line is searched afresh. The gear and RPM are reset only if resetState is
// set.
void VehicleController::SnapTo(Vector3 position, Quaternion rotation, float speed,
                               std::optional<bool> drifting, std::optional<bool> braking,
                               std::optional<bool> boosting, bool resetState) {
    if (resetState) Power.Reset();
    // Keeps a ghost snapped between the two halves of a step from counting the jump as distance
    // travelled.
    mFrameStartPosition = position;
    if (Rigidbody) {
        Rigidbody->Velocity = {};
        Rigidbody->AngularVelocity = {};
    }
    TimeInAir = 0;
    mTouchedWall = false;
    mFrameStartSpeed = Speed;
    MoveTo(position, rotation, speed, drifting, braking, boosting);
    if (SplineProjector* projector = Spline.TryGet()) {
        // A snap may land anywhere on the line: look along all of it once, from the car itself.
        projector->MoveTo(position);
        projector->Restart();
    }
    // The order matters: the wheels must find the ground at the new place before the refresh reads
    // them, the offset needs the new projection, and the final wheel update steers by the
    // refreshed state.
    ProjectOntoLine();
    UpdateWheelVisualsOnly();
    RefreshCachedState();
    UpdateTrackOffset();
    UpdateWheels();
}

// Places the car without touching its body's velocity. An unset option leaves that state as it
// was, and braking is either full or none.
void VehicleController::MoveTo(Vector3 position, Quaternion rotation, float speed,
                               std::optional<bool> drifting, std::optional<bool> braking,
                               std::optional<bool> boosting) {
    GetTransform().SetPositionAndRotation(position, rotation);
    // The speed before the move is kept as the start value before the new one replaces it.
    mFrameStartSpeed = Speed;
    Speed = speed;
    Acceleration = 0;
    if (drifting) Drifting = *drifting;
    if (braking) Brake = *braking ? 1.0f : 0.0f;
    if (boosting) Boosting = *boosting;
}

// Only walls matter here. Touching one ends a drift at once, and the penalty is charged on the
// start of the contact, not for as long as it lasts.
void VehicleController::OnCollisionStart(const CollisionInfo& info) {
    if (info.PhysicsObjectType != PhysicsObjectTypes::Wall) return;
    mTouchedWall = true;
    EndDrift();
    ApplyWallPenalty(info);
}

// Keeps the wall flag raised while the contact lasts, without a further penalty.
void VehicleController::OnColliding(const CollisionInfo& info) {
    if (info.PhysicsObjectType == PhysicsObjectTypes::Wall) mTouchedWall = true;
}

// False for a ghost, whose boosting state is set through MoveTo; otherwise the tracker decides
// whether the boost begins.
bool VehicleController::StartBoost(float velocityChange, float length) {
    if (SimulationMode == SimulationModes::Ghost) return false;
    return mBoostTracker.TryStartBoost(velocityChange, length);
}

// Also ends a drift and a boost under way and clears both drift windows, so that nothing started
// by earlier input runs on. Position and velocity are left alone.
void VehicleController::ClearInputs() {
    Throttle = Brake = SteeringAngle = 0;
    Drifting = false;
    mDriftStartWindow = mDriftEndWindow = 0;
    Boosting = false;
    mBoostTracker.Reset();
}

// The direction is zeroed here and in EndDrift, so that a new drift does not inherit the side of
// the last one.
void VehicleController::StartDrift() {
    Drifting = true;
    mDriftDirection = 0;
    mDriftStartWindow = DriftStartWindow;
}

void VehicleController::EndDrift() {
    Drifting = false;
    mDriftEndWindow = 0;
    mDriftDirection = 0;
}

void VehicleController::DescribeTelemetry(std::string& text) const {
    // Clearing and refilling the caller's string lets its storage be reused from one call to the
    // next.
    text.clear();
    auto out = std::back_inserter(text);
    // The same product UpdateWheels uses outside a drift; during a drift the wheels may stand at
    // another angle than the one printed.
    const float wheelAngle = SteeringAngleCurve.Evaluate(NormalizedSpeed()) * SteeringAngle;
    fmt::format_to(out, "Speed: {:.2f} kp/h\n", SpeedUnit::MPStoKPH(Speed));
    fmt::format_to(out, "Steering: {:.2f}\n", SteeringAngle);
    fmt::format_to(out, "SteeringAngle: {:.2f}\n", wheelAngle);
    fmt::format_to(out, "Throttle: {:.2f}\n", Throttle);
    fmt::format_to(out, "Brake: {:.2f}\n", Brake);
    fmt::format_to(out, "Gravity: ({:.2f}, {:.2f}, {:.2f})\n", Gravity.x, Gravity.y, Gravity.z);
    fmt::format_to(out, "TrackOffset: {:.2f}\n", NormalizedTrackOffset);
    for (size_t k = 0; k < Axles.size(); ++k) {
        const Axle& axle = Axles[k];
        for (const WheelController* wheel : {axle.LeftWheel.TryGet(), axle.RightWheel.TryGet()}) {
            if (wheel == nullptr) continue;
            // The axle's index and the side, so the left wheel of the first axle is 0L.
            const std::string name = fmt::format("{}{}", k, wheel == axle.LeftWheel.TryGet() ? "L" : "R");
            // Spring length as a share of its maximum: 0.15 of 0.3 prints 0.50. A spring without a
            // maximum prints 0 instead of dividing by zero.
            const float travel =
                wheel->spring.maxLength > 0 ? wheel->spring.length / wheel->spring.maxLength : 0;
            fmt::format_to(out, "{:<5}: {:<10.2f}, {:<10.2f}, {:<10.2f}, {:<10.2f}\n", name, travel,
                           wheel->wheelHit.force, wheel->spring.force, wheel->damper.force);
            const ICollisionShape* ground = wheel->isGrounded() ? wheel->wheelHit.result.Shape : nullptr;
            // A grounded wheel on any surface other than asphalt is reported as grass.
            fmt::format_to(out, "Surface:{}\n",
                           ground == nullptr                                ? "None"
                           : ground->SurfaceType() == SurfaceTypes::Asphalt ? "Asphalt"
                                                                            : "Grass");
        }
    }
    fmt::format_to(out, "Gear: {}\n", Power.CurrentGear());
    for (const auto& [key, value] : mTelemetry)
        fmt::format_to(out, "{}: {:.2f}\n", key, value);
}

// Registers the tuning, the axles, the mode and the switches. Values worked out while driving,
// such as Speed, DriftAngle and TrackOffset, are not in the table.
void VehicleController::Describe(Engine::FieldTable<VehicleController>& fields) {
    fields.Add("Spline", &VehicleController::Spline);
    fields.Add("SimulationMode", &VehicleController::SimulationMode);
    fields.Add("Axles", &VehicleController::Axles);
    // One entry covers the whole drive, whose own fields are listed by PowerTrain::Describe.
    fields.Add("Power", &VehicleController::Power);
    fields.Add("ChassisSize", &VehicleController::ChassisSize);
    fields.Add("CarDragCoefficient", &VehicleController::CarDragCoefficient);
    fields.Add("AirborneDragCoefficient", &VehicleController::AirborneDragCoefficient);
    fields.Add("BrakeTorque", &VehicleController::BrakeTorque);
    fields.Add("TimeToEngageBrake", &VehicleController::TimeToEngageBrake);
    fields.Add("Downforce", &VehicleController::Downforce);
    fields.Add("DownforceCurve", &VehicleController::DownforceCurve);
    fields.Add("WallCollisionPenaltyLookupKPH", &VehicleController::WallCollisionPenaltyLookupKPH);
    fields.Add("MaxSteeringYawSpeed", &VehicleController::MaxSteeringYawSpeed);
    fields.Add("SteeringYawSpeedForSpeedCurve", &VehicleController::SteeringYawSpeedForSpeedCurve);
    fields.Add("MaxGripImpulse", &VehicleController::MaxGripImpulse);
    fields.Add("SteeringRollDamping", &VehicleController::SteeringRollDamping);
    fields.Add("DriftAngleSpeedLossScale", &VehicleController::DriftAngleSpeedLossScale);
    fields.Add("MaxSteeringDeceleration", &VehicleController::MaxSteeringDeceleration);
    fields.Add("SteeringDecelerationScaleForSpeed", &VehicleController::SteeringDecelerationScaleForSpeed);
    fields.Add("SteeringDecelerationScaleForSteeringAngle",
               &VehicleController::SteeringDecelerationScaleForSteeringAngle);
    fields.Add("YawPitchVelocityDamping", &VehicleController::YawPitchVelocityDamping);
    fields.Add("DriftYawPitchVelocityDamping", &VehicleController::DriftYawPitchVelocityDamping);
    fields.Add("MinAirbornePitchVelocityDampingSpeed",
               &VehicleController::MinAirbornePitchVelocityDampingSpeed);
    fields.Add("AirbornePitchVelocityDamping", &VehicleController::AirbornePitchVelocityDamping);
    fields.Add("SteeringAngleCurve", &VehicleController::SteeringAngleCurve);
    fields.Add("DriftStartWindow", &VehicleController::DriftStartWindow);
    fields.Add("DriftStartMinSpeedKPH", &VehicleController::DriftStartMinSpeedKPH);
    fields.Add("DriftEndWindow", &VehicleController::DriftEndWindow);
    fields.Add("DriftEndAngleDegrees", &VehicleController::DriftEndAngleDegrees);
    fields.Add("ForceDriftEndSpeedKPH", &VehicleController::ForceDriftEndSpeedKPH);
    fields.Add("DriftBodyRollTorqueScale", &VehicleController::DriftBodyRollTorqueScale);
    fields.Add("DriftFrictionCoefficientCurve", &VehicleController::DriftFrictionCoefficientCurve);
    fields.Add("DriftFrictionCoefficientCurveScale", &VehicleController::DriftFrictionCoefficientCurveScale);
    fields.Add("DriftAngleBrakingForceScaleCurve", &VehicleController::DriftAngleBrakingForceScaleCurve);
    fields.Add("DriftBrakingForceCurveScale", &VehicleController::DriftBrakingForceCurveScale);
    fields.Add("DriftBrakingScaleForSpeedCurve", &VehicleController::DriftBrakingScaleForSpeedCurve);
    fields.Add("AdditionalSteeringTorqueCurve", &VehicleController::AdditionalSteeringTorqueCurve);
    fields.Add("DriftCounterSteerTorqueScale", &VehicleController::DriftCounterSteerTorqueScale);
    fields.Add("MaxYawSpeedForDriftAngleCurve", &VehicleController::MaxYawSpeedForDriftAngleCurve);
    fields.Add("DoApplyGravity", &VehicleController::DoApplyGravity);
    fields.Add("DoApplyTyreForces", &VehicleController::DoApplyTyreForces);
    fields.Add("DoApplyDownforce", &VehicleController::DoApplyDownforce);
    fields.Add("DoVelocityDamping", &VehicleController::DoVelocityDamping);
    fields.Add("GravityY", &VehicleController::GravityY);
    fields.Add("ShowTelemetry", &VehicleController::ShowTelemetry);
    fields.Add("ShowGravity", &VehicleController::ShowGravity);
    fields.Add("ShowSplineSamples", &VehicleController::ShowSplineSamples);
    fields.Add("ShowMagneticForce", &VehicleController::ShowMagneticForce);
    fields.Add("ShowGravityDampingForce", &VehicleController::ShowGravityDampingForce);
}

} // namespace Tandor
