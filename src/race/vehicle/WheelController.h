/// One wheel of the car: casts its ground ray, runs a spring and damper, derives the tyre load,
/// turns and places the visible wheel and pushes the car body up. The car steps it; it has no
/// update of its own.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "physics/simulation/IPhysicsVehicle.h"

namespace Engine {
class RigidBody;
class SceneObject;
} // namespace Engine

namespace Tandor {

class WheelController : public Engine::Component, public IPhysicsWheel {
public:
    enum class Side { Left = -1, Center = 0, Right = 1, Auto = 2 };

    struct Wheel {
        float mass = 25;     ///< kg.
        float rimOffset = 0; ///< Metres the wheel centre sits outward of the transform.
        float tireRadius = 0.4f;
        float width = 0.25f;
        Engine::AnimationCurve camberCurve; ///< Spring length ÷ maximum → camber in degrees.
        float inertia = 0;                  ///< kg·m², set at initialisation.
        float camberAngle = 0;              ///< Degrees.
        float angularVelocity = 0;          ///< rad/s.
        float steerAngle = 0;               ///< Degrees about the wheel's up.
        float rotationAngle = 0;            ///< Degrees of roll.
        Engine::Vector3 worldPosition, prevWorldPosition;
        Engine::Quaternion worldRotation;
        Engine::Vector3 up, inside, forward, right;
        Engine::Vector3 velocity, prevVelocity, acceleration; ///< m/s, m/s².
        float tireLoad = 0;                                   ///< N.
        float motorTorque = 0, brakeTorque = 0;               ///< N·m; kept for the data.
        Engine::Handle<Engine::SceneObject> visual;           ///< The rolling wheel mesh.
        Engine::Handle<Engine::SceneObject> nonRotating;      ///< A caliper that steers but never rolls.
        Engine::Vector3 nonRotatingPostionOffset;             ///< In the wheel's own directions.

        static void Describe(Engine::FieldTable<Wheel>& fields) {
            fields.Add("mass", &Wheel::mass);
            fields.Add("rimOffset", &Wheel::rimOffset);
            fields.Add("tireRadius", &Wheel::tireRadius);
            fields.Add("width", &Wheel::width);
            fields.Add("camberCurve", &Wheel::camberCurve);
            fields.Add("visual", &Wheel::visual);
            fields.Add("nonRotating", &Wheel::nonRotating);
            fields.Add("nonRotatingPostionOffset", &Wheel::nonRotatingPostionOffset);
        }
    };

    struct Spring {
        float maxLength = 0.3f;            ///< Metres of travel.
        Engine::AnimationCurve forceCurve; ///< Compression 0..1 → share of maxForce.
        float maxForce = 22000;            ///< N.
        float maxForceMultiplier = 1;
        float length = 0, prevLength = 0; ///< Metres.
        float compressionPercent = 0;     ///< 0..1.
        float force = 0;                  ///< N.
        float velocity = 0;               ///< m/s, positive while extending.
        Engine::Vector3 targetPoint;
        bool bottomedOut = false, overExtended = false;

        static void Describe(Engine::FieldTable<Spring>& fields) {
            fields.Add("maxLength", &Spring::maxLength);
            fields.Add("forceCurve", &Spring::forceCurve);
            fields.Add("maxForce", &Spring::maxForce);
            fields.Add("maxForceMultiplier", &Spring::maxForceMultiplier);
        }
    };

    struct Damper {
        Engine::AnimationCurve dampingCurve; ///< |spring velocity| → share of the unit force.
        float unitBumpForce = 800;           ///< N while compressing.
        float unitReboundForce = 1000;       ///< N while extending.
        float force = 0, maxForce = 0;       ///< N.

        static void Describe(Engine::FieldTable<Damper>& fields) {
            fields.Add("dampingCurve", &Damper::dampingCurve);
            fields.Add("unitBumpForce", &Damper::unitBumpForce);
            fields.Add("unitReboundForce", &Damper::unitReboundForce);
        }
    };

    struct Friction {
        float forceCoefficient = 1.1f;
        float slipCoefficient = 1;
        float slip = 0, speed = 0, force = 0; ///< speed m/s, force N.

        static void Describe(Engine::FieldTable<Friction>& fields) {
            fields.Add("forceCoefficient", &Friction::forceCoefficient);
            fields.Add("slipCoefficient", &Friction::slipCoefficient);
        }
    };

    struct WheelHit {
        RaycastResult result;
        float overlapDistance = 0; ///< Metres of ray left past the hit.
        Engine::Vector3 point, normal, wheelCenter, forwardDir, sidewaysDir;
        float force = 0; ///< N of ground push.
    };

    WheelRaycastCallback RaycastCallback;
    Wheel wheel;
    Spring spring;
    Damper damper;
    Friction sFriction;
    WheelBumpStop bumpStop;
    WheelHit wheelHit;
    bool LateralFrictionForcesEnabled = true;
    bool hasHit = false, prevHasHit = false;
    Side vehicleSide = Side::Auto;
    Engine::Handle<Engine::SceneObject> parent; ///< Holds the car's rigid body.
    Engine::Vector3 gravity{0, -9.81f, 0};      ///< m/s², written by the car each step.

    bool isGrounded() const { return hasHit; }
    float radius() const { return wheel.tireRadius; }
    /// The rolling wheel mesh this wheel places, if any.
    Engine::SceneObject* Visual() const { return wheel.visual.TryGet(); }
    void SetSteerAngle(float degrees) { wheel.steerAngle = degrees; }
    float SteerAngle() const { return wheel.steerAngle; }
    float SideSign() const { return static_cast<float>(static_cast<int>(vehicleSide)); }
    Engine::RigidBody* ParentRigidbody() const { return mParentRigidbody; }

    static void Describe(Engine::FieldTable<WheelController>& fields) {
        fields.Add("wheel", &WheelController::wheel);
        fields.Add("spring", &WheelController::spring);
        fields.Add("damper", &WheelController::damper);
        fields.Add("sFriction", &WheelController::sFriction);
        fields.Add("vehicleSide", &WheelController::vehicleSide);
    }

    void Awake() override;
    /// Takes the defaults, finds the car body and the wheel's side. Safe to call again.
    void Initialise();

    /// A whole fixed step: ray, suspension, wheel pose and sideways friction.
    void UpdateWheel();
    /// Ghost replay and snapping: poses the wheel from the ray alone, no forces.
    void VisualOnlyUpdate();
    /// Adds this wheel's ground push (and sideways friction) to the car body.
    void UpdateForces();

    // IPhysicsWheel
    void SetRaycastCallback(WheelRaycastCallback callback, const uint64_t* stillTrack) override;
    void SyncToTransform() override;
    void HitUpdate() override;
    bool IsGrounded() const override { return hasHit; }
    float CalculateSuspensionLength() const override { return spring.maxLength - wheelHit.overlapDistance; }
    Engine::Vector3 WorldPosition() const override { return wheel.worldPosition; }
    Engine::Vector3 Up() const override { return wheel.up; }
    Engine::Vector3 Inside() const override { return wheel.inside; }
    float RimOffset() const override { return wheel.rimOffset; }
    float TireRadius() const override { return wheel.tireRadius; }
    Engine::Vector3 HitPoint() const override { return wheelHit.point; }
    Engine::Vector3 HitNormal() const override { return wheelHit.normal; }
    void SetBottomedOut() override { spring.bottomedOut = true; }
    WheelBumpStop& BumpStop() override { return bumpStop; }

private:
    void SuspensionUpdate();
    void WheelUpdate();
    void FrictionUpdate();
    void UpdateRoll(float dt);
    void PlaceVisuals();

    /// `Quaternion::AngleAxis` for an angle that often stays while its axis moves: the bump stops
    /// rebuild a wheel's frame after the body moved, at the steering and camber of the step before.
    class TurnCache {
    public:
        /// The axis already normalised, as `Vector3::Normalized` leaves it. Inline: a step asks
        /// for some ten turns, mostly answered from the cache, and the call cost nearly as much.
        inline Engine::Quaternion About(float degrees, Engine::Vector3 unitAxis);

    private:
        float mDegrees = 0, mSine = 0, mCosine = 1;
        bool mValid = false;
    };

    Engine::RigidBody* mParentRigidbody = nullptr;
    Engine::Vector3 mTransformPosition, mTransformUp, mTransformForward, mTransformRight;
    /// The three axes above normalised, as every turn about them normalises its axis first: the
    /// steering, camber and roll turns are built a few times a step on one pose.
    Engine::Vector3 mUnitUp, mUnitForward, mUnitRight;
    Engine::Quaternion mTransformRotation, mSteerQuaternion, mCamberQuaternion, mTotalRotation;
    TurnCache mSteerTurn, mCamberTurn;
    bool mSynced = false; ///< The cached frame above was made from the angles below.
    float mSyncedSteerAngle = 0, mSyncedCamberAngle = 0, mSyncedSide = 0;
    uint64_t mSyncedStamp = 0; ///< The transform's pose stamp when its position and rotation were read.
    /// The ground normal and wheel right axis the hit's forward and sideways directions came from.
    Engine::Vector3 mGroundDirsNormal, mGroundDirsRight;
    bool mGroundDirsValid = false;
    /// The last ray cast, with the still-track stamp it was cast under (0: not to be used again)
    /// and its answer; the hit fields still hold what that answer made of them.
    struct LastCast {
        Engine::Vector3 Origin, Direction;
        float Length = 0, TireRadius = 0;
        uint64_t StillTrack = 0;
        bool Hit = false;
    };
    LastCast mLastCast;
    const uint64_t* mStillTrack = nullptr;
};

} // namespace Tandor
