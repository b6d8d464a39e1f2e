/*
 * Builds a complete car in code: a root object with the rigid body, a child hull, four wheel
 * objects, the controller that drives them and the physics component with its collision settings.
 * Create works in order of dependency, as later parts are handed pointers to earlier ones, and
 * each OnRaceLoaded call waits until its component's fields are filled. The returned value only
 * points at components that live in the scene.
 */
#include "race/vehicle/MuscleCar.h"

#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "physics/shapes/ChassisShape.h"
#include "race/vehicle/PiecewiseLinearCurve.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/WheelController.h"

namespace Tandor {

using Engine::AnimationCurve;
using Engine::Vector3;

namespace {

constexpr float kMass = 1250;
// Measured from the car's centre line, as the axle offset is from its origin, so the wheels stand
// 1.6 apart across the car and 2.7 from axle to axle.
constexpr float kTrackHalfWidth = 0.8f;
constexpr float kAxleOffset = 1.35f;
constexpr float kWheelMountHeight = 0.62f; ///< Above the car's origin.

WheelController& AddWheel(Engine::SceneObject& car, const char* name, float x, float z) {
    Engine::SceneObject& object = Engine::SceneObject::Create(name, &car);
    object.GetTransform().SetLocalPosition({x, kWheelMountHeight, z});
    WheelController& wheel = object.AddComponent<WheelController>();
    wheel.wheel.tireRadius = 0.36f;
    wheel.spring.maxLength = 0.32f;
    wheel.spring.maxForce = 26000;
    wheel.damper.unitBumpForce = 900;
    wheel.damper.unitReboundForce = 1100;
    // Comes after the radius, spring and damper values so that it runs with this wheel's figures
    // in place.
    wheel.Initialise();
    return wheel;
}

void Tune(VehicleController& car) {
    // Quick and planted: full grip at speed, a yaw rate that shrinks a little as speed grows,
    // brakes that bite without stopping dead so that a tap at speed turns into a drift.
    car.Power.SpeedCurve = PiecewiseLinearCurve({{0, 0}, {2.5f, 100}, {6.5f, 175}, {12, 225}});
    car.Power.ReversingSpeedCurve = PiecewiseLinearCurve({{0, 0}, {3, 35}});
    car.BrakeTorque = 14;
    car.MaxSteeringYawSpeed = 1.9f;
    // Values between points lie on a straight line: an input of 0.575, halfway from 0.15 to 1,
    // gives 0.9.
    car.SteeringYawSpeedForSpeedCurve = PiecewiseLinearCurve({{0, 0.6f}, {0.15f, 1}, {1, 0.8f}});
    car.SteeringAngleCurve = PiecewiseLinearCurve({{0, 35}, {1, 10}});
    car.MaxGripImpulse = 900;
    car.SteeringRollDamping = 0.6f;
    car.MaxSteeringDeceleration = 3;
    car.Downforce = 25000;
    car.DownforceCurve = PiecewiseLinearCurve({{0, 0}, {1, 0.2f}});
    // The flat stretch up to 10 makes slow touches free of any penalty; beyond it the value
    // climbs, so an input of 35 gives 12.5.
    car.WallCollisionPenaltyLookupKPH = PiecewiseLinearCurve({{0, 0}, {10, 0}, {60, 25}, {200, 60}});
    car.DriftFrictionCoefficientCurve = PiecewiseLinearCurve({{0, 0}, {6, 7}, {20, 9}});
    car.DriftAngleBrakingForceScaleCurve = PiecewiseLinearCurve({{0, 0}, {20, 0.8f}, {60, 3}, {90, 6}});
    car.AdditionalSteeringTorqueCurve = PiecewiseLinearCurve({{0, 4}, {30, 2.5f}, {70, 0.5f}});
    car.MaxYawSpeedForDriftAngleCurve = PiecewiseLinearCurve({{0, 1.2f}, {40, 2}, {80, 2.4f}});
    car.MinAirbornePitchVelocityDampingSpeed = 0.3f;
    car.AirbornePitchVelocityDamping = 4;
}

} // namespace

MuscleCar MuscleCar::Create(Vector3 position, Engine::Quaternion rotation) {
    MuscleCar car;
    Engine::SceneObject& object = Engine::SceneObject::Create("MuscleCar");
    object.GetTransform().SetPositionAndRotation(position, rotation);
    car.Object = &object;
    auto& body = object.AddComponent<Engine::RigidBody>();
    body.Mass = kMass;
    body.CenterOfMass = {0, 0.55f, 0.05f};

    // The hull is centred on its own object, which lifts it clear of the road.
    Engine::SceneObject& hull = Engine::SceneObject::Create("Chassis", &object);
    // The hull is 0.62 high and reaches 0.31 below this point, which puts its underside 0.37 above
    // the car's origin.
    hull.GetTransform().SetLocalPosition({0, 0.68f, 0});
    auto& chassis = hull.AddComponent<ChassisShape>();
    chassis.ChassisSize = {1.86f, 0.62f, 4.5f};
    chassis.RoofSize = {1.4f, 2.1f};
    chassis.RoofCenter = {0, 0.72f, -0.25f};
    // Has to follow the sizes above, as the hull is built from them.
    chassis.RefreshConvexHull();

    auto& controller = object.AddComponent<VehicleController>();
    controller.Rigidbody = &body;
    // A copy of the hull's size, so a later change to one has to be made to the other too.
    controller.ChassisSize = chassis.ChassisSize;
    Tune(controller);
    Axle front, rear;
    front.Steer = true;
    front.LeftWheel = &AddWheel(object, "WheelFL", -kTrackHalfWidth, kAxleOffset);
    front.RightWheel = &AddWheel(object, "WheelFR", kTrackHalfWidth, kAxleOffset);
    // Both axle flags start out false, so setting one on each gives a car that steers at the front
    // and is driven at the rear.
    rear.Power = true;
    rear.LeftWheel = &AddWheel(object, "WheelRL", -kTrackHalfWidth, -kAxleOffset);
    rear.RightWheel = &AddWheel(object, "WheelRR", kTrackHalfWidth, -kAxleOffset);
    // The axles are copied here, so their wheels and flags must be complete before this line.
    controller.Axles = {front, rear};
    controller.OnRaceLoaded();

    auto& physics = object.AddComponent<Vehicle>();
    physics.Controller = &controller;
    physics.Chassis = &chassis;
    // A reference, so the values below land in the component itself and are there when its
    // OnRaceLoaded runs.
    VehicleCollisionSettings& s = physics.Settings;
    s.GroundChassisRestitution = 0.05f;
    s.WallChassisRestitution = 0.15f;
    s.ChassisBottomGroundFrictionCoefficient = 0.3f;
    s.ChassisSideGroundFrictionCoefficient = 0.5f;
    s.RoofGroundFrictionCoefficient = 0.6f;
    s.WallFrictionCoefficient = 0.1f;
    s.MaximumWallFrictionImpulse = 1500;
    s.BumpStopBounciness = 0.1f;
    s.MaxBumpStopConstraintRestitutionSpeed = 2;
    s.BumpStopCollisionLength = 0.1f;
    s.MagneticAcceleration = 15;
    s.MagneticFieldGravityDamping = 0.5f;
    s.DoApplyMagneticForce = true;
    physics.OnRaceLoaded();
    car.Controller = &controller;
    car.Physics = &physics;
    // The root object was given this pose before any part existed; snapping at the end goes
    // through the controller, which by now has its body and wheels.
    controller.SnapTo(position, rotation, 0);
    return car;
}

} // namespace Tandor
