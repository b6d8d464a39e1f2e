/*
 * Simulates one wheel by turning the pose of its transform into a steered and cambered frame,
 * casting a ray down that frame and reading the spring length from the hit. Spring and damper give
 * the tyre load, which in turn limits the sideways friction. UpdateWheel runs these stages in
 * order and only stores the results; UpdateForces later applies them to the body. The frame, the
 * last ray and the ground directions are cached, so each cache compares the inputs it was built
 * from before it is reused.
 */
#include "race/vehicle/WheelController.h"

#include "engine/core/Mathf.h"
#include "engine/core/SameBits.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "race/vehicle/BodyMotion.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace Tandor {

namespace {

// Exact comparisons: the vector's own == forgives a tiny distance, which a cache must not.
bool Same(Engine::Vector3 a, Engine::Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(Engine::Quaternion a, Engine::Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// `Quaternion::AngleAxis` with its axis already normalised and the half angle's sine and cosine
// already known.
Engine::Quaternion TurnAbout(Engine::Vector3 n, float sine, float cosine) {
    // A zero axis, which is what normalising a degenerate vector leaves, means no turn rather than
    // a quaternion that is not of unit length.
    if (n.SqrMagnitude() == 0.0f) return Engine::Quaternion::Identity();
    return {n.x * sine, n.y * sine, n.z * sine, cosine};
}

// A quarter turn about an axis, exactly as `Quaternion::AngleAxis(90, axis)` builds it: the
// wheels turn their ground direction by it each step.
Engine::Quaternion QuarterTurn(Engine::Vector3 axis) {
    // Built once, on the first call. About the up axis, y holds the sine and w the cosine of the
    // 45 degree half angle, and those two serve for a quarter turn about any axis.
    static const Engine::Quaternion aboutUp = Engine::Quaternion::AngleAxis(90, Engine::Vector3::Up());
    return TurnAbout(axis.Normalized(), aboutUp.y, aboutUp.w);
}

} // namespace

using namespace Engine;

// Only the sine and cosine are cached, never the axis, so a new axis at the same angle costs a few
// multiplications and no trigonometry.
Quaternion WheelController::TurnCache::About(float degrees, Vector3 unitAxis) {
    // Compared bit for bit: -0 and +0 have sines of different signs.
    if (!mValid || std::bit_cast<uint32_t>(degrees) != std::bit_cast<uint32_t>(mDegrees)) {
        const float half = degrees * Mathf::Deg2Rad * 0.5f;
        mSine = std::sin(half);
        mCosine = std::cos(half);
        mDegrees = degrees;
        mValid = true;
    }
    return TurnAbout(unitAxis, mSine, mCosine);
}

void WheelController::Awake() {
    Initialise();
}

// Clears the ray callback, so SetRaycastCallback has to come after this; until then each cast
// counts as a miss.
void WheelController::Initialise() {
    Transform& transform = GetTransform();
    if (!parent) {
        // The search starts at the wheel's own object and stops at the nearest one with a rigid
        // body. If none is found, the wheel has no body to read velocities from or push.
        for (Transform* t = &transform; t != nullptr; t = t->Parent())
            if (t->GetComponent<RigidBody>() != nullptr) {
                parent = Handle<SceneObject>(t->GetSceneObject());
                break;
            }
    }
    // Empty curves get straight lines: spring share equal to compression, damping of 4 per m/s,
    // and no camber at any length. With the default 800 N bump force, compressing at 1 m/s
    // therefore gives 3200 N.
    if (spring.forceCurve.Keys.empty()) spring.forceCurve = AnimationCurve::Linear(0, 0, 1, 1);
    if (damper.dampingCurve.Keys.empty()) damper.dampingCurve = AnimationCurve::Linear(0, 0, 100, 400);
    if (wheel.camberCurve.Keys.empty()) wheel.camberCurve = AnimationCurve::Linear(0, 0, 1, 0);
    mParentRigidbody = parent ? parent->GetComponent<RigidBody>() : nullptr;
    // Must be settled before SyncToTransform, because SideSign would otherwise return Auto's own
    // value of 2 and double the side offsets. A wheel exactly on the centre line counts as right.
    // The answer overwrites Auto, so a later call keeps it.
    if (vehicleSide == Side::Auto) {
        float localX = parent ? parent->GetTransform().InverseTransformPoint(transform.Position()).x
                              : transform.LocalPosition().x;
        vehicleSide = localX < 0 ? Side::Left : Side::Right;
    }
    RaycastCallback = nullptr;
    mStillTrack = nullptr;
    mLastCast = {};
    // The default 25 kg and 0.4 m give 4 kg·m².
    wheel.inertia = 0.5f * wheel.mass * (2 * wheel.tireRadius * wheel.tireRadius);
    // Starting both lengths at half travel keeps the first step from seeing a jump out of zero as
    // spring velocity.
    spring.length = spring.prevLength = spring.maxLength * 0.5f;
    SyncToTransform();
    wheel.worldPosition = wheel.prevWorldPosition =
        mTransformPosition - mTransformUp * spring.length - wheel.inside * wheel.rimOffset;
    // The offset is measured along the wheel's axes, so PlaceVisuals can rebuild it in any later
    // pose. It needs the frame that SyncToTransform has just made.
    if (wheel.visual && wheel.nonRotating) {
        Vector3 offset =
            wheel.nonRotating->GetTransform().Position() - wheel.visual->GetTransform().Position();
        wheel.nonRotatingPostionOffset = {Vector3::Dot(offset, wheel.right), Vector3::Dot(offset, wheel.up),
                                          Vector3::Dot(offset, wheel.forward)};
    }
}

void WheelController::SyncToTransform() {
    // The bump stops sync each wheel after the bodies move and the wheel update syncs it again
    // before its ray, after steering: only what changed in between is built again.
    const Transform& transform = GetTransform();
    const float side = SideSign();
    bool frameChanged = !mSynced;
    // The stamp is the cheap test. When it has moved, the values themselves are compared, so a
    // transform written again with the same pose does not rebuild the axes.
    if (!mSynced || transform.PoseStamp() != mSyncedStamp) {
        const Vector3 position = transform.Position();
        const Quaternion rotation = transform.Rotation();
        mSyncedStamp = transform.PoseStamp();
        if (!mSynced || !Same(position, mTransformPosition) || !Same(rotation, mTransformRotation)) {
            mTransformPosition = position;
            mTransformRotation = rotation;
            mTransformUp = mTransformRotation * Vector3::Up();
            mTransformForward = mTransformRotation * Vector3::Forward();
            mTransformRight = mTransformRotation * Vector3::Right();
            mUnitUp = mTransformUp.Normalized();
            mUnitForward = mTransformForward.Normalized();
            mUnitRight = mTransformRight.Normalized();
            frameChanged = true;
        }
    }
    const bool steerChanged = frameChanged || wheel.steerAngle != mSyncedSteerAngle;
    // The camber read here is the one WheelUpdate stored after its own sync, so a change in camber
    // shows in the frame only at the next sync.
    const bool camberChanged = frameChanged || wheel.camberAngle != mSyncedCamberAngle || side != mSyncedSide;
    if (!steerChanged && !camberChanged) return;
    mSynced = true;
    if (steerChanged) {
        mSyncedSteerAngle = wheel.steerAngle;
        mSteerQuaternion = mSteerTurn.About(wheel.steerAngle, mUnitUp);
    }
    if (camberChanged) {
        mSyncedCamberAngle = wheel.camberAngle;
        mSyncedSide = side;
        // The sign mirrors the two sides: the same camber angle turns a left wheel one way about
        // forward and a right wheel the other.
        mCamberQuaternion = mCamberTurn.About(-side * wheel.camberAngle, mUnitForward);
    }
    // The right-hand factor acts first, so the wheel is cambered about the unsteered forward axis
    // and then steered, carrying its camber round with it.
    mTotalRotation = mSteerQuaternion * mCamberQuaternion;
    wheel.up = mTotalRotation * mTransformUp;
    wheel.forward = mTotalRotation * mTransformForward;
    wheel.right = mTotalRotation * mTransformRight;
    // Points toward the car's middle: against right on a right wheel, along it on a left one. For
    // a centre wheel it is zero, which also cancels the rim offset.
    wheel.inside = wheel.right * -side;
}

// The counter is kept by pointer and read at each cast, so it must outlive its use here. Null
// means every cast is made afresh. The last cast is dropped because its answer came from the
// previous callback.
void WheelController::SetRaycastCallback(WheelRaycastCallback callback, const uint64_t* stillTrack) {
    RaycastCallback = std::move(callback);
    mStillTrack = stillTrack;
    mLastCast = {};
}

void WheelController::HitUpdate() {
    Vector3 direction = -wheel.up;
    Vector3 origin = mTransformPosition - wheel.inside * wheel.rimOffset;
    float length = spring.maxLength + wheel.tireRadius;
    // The bump stops cast each wheel after the bodies moved and the wheel update casts it again
    // after steering, which seldom moves the ray. While the track is held still the same ray has
    // the same answer, and the hit fields (written only here) still hold what it made of them.
    const uint64_t stillTrack = mStillTrack != nullptr ? *mStillTrack : 0;
    // A stamp of 0 never matches. The radius is compared as well as the length, because 0.3 + 0.4
    // and 0.2 + 0.5 make the same ray but put the wheel centre at different heights.
    const bool again = stillTrack != 0 && stillTrack == mLastCast.StillTrack &&
                       SameBits(origin, mLastCast.Origin) && SameBits(direction, mLastCast.Direction) &&
                       SameBits(length, mLastCast.Length) && SameBits(wheel.tireRadius, mLastCast.TireRadius);
    if (!again) {
        hasHit = false;
        RaycastResult result;
        if (RaycastCallback && RaycastCallback(origin, direction, length, result)) {
            hasHit = true;
            wheelHit.result = result;
            // With 0.3 m of travel and a 0.4 m tyre the ray is 0.7 m long. A hit at 0.55 m leaves
            // 0.15 m of overlap, and CalculateSuspensionLength then returns 0.3 - 0.15 = 0.15 m.
            wheelHit.overlapDistance = length - result.Distance;
            wheelHit.point = result.Point;
            wheelHit.normal = result.Normal;
            wheelHit.wheelCenter = result.Point + wheel.up * wheel.tireRadius;
        }
        mLastCast = {origin, direction, length, wheel.tireRadius, stillTrack, hasHit};
    }
    // Restores the ray's own answer when the cast was reused, since SuspensionUpdate may have
    // cleared hasHit after the earlier cast.
    hasHit = mLastCast.Hit;
    if (!hasHit) return;
    // The directions along the ground are kept while the ground normal and the wheel's right
    // axis stay exactly the same; steering turns the axis without moving the ray.
    if (!mGroundDirsValid || !Same(wheelHit.normal, mGroundDirsNormal) ||
        !Same(wheel.right, mGroundDirsRight)) {
        // On level ground with the wheel's right along x, this gives z as forward, and the quarter
        // turn about the normal brings it back to x as sideways.
        wheelHit.forwardDir = Vector3::Cross(wheelHit.normal, -wheel.right).Normalized();
        wheelHit.sidewaysDir = QuarterTurn(wheelHit.normal) * wheelHit.forwardDir;
        mGroundDirsNormal = wheelHit.normal;
        mGroundDirsRight = wheel.right;
        mGroundDirsValid = true;
    }
}

// The order matters: the ray needs the steered frame, the spring needs the hit, the load needs the
// spring, and friction is capped by the load. The previous hit state is saved first because two of
// these stages overwrite hasHit.
void WheelController::UpdateWheel() {
    prevHasHit = hasHit;
    SyncToTransform();
    HitUpdate();
    SuspensionUpdate();
    WheelUpdate();
    FrictionUpdate();
}

void WheelController::SuspensionUpdate() {
    const float dt = Time::FixedDeltaTime();
    // The limit of 0.1 accepts ground tilted up to about 84 degrees from the car's up axis;
    // anything steeper is treated as a wall.
    if (hasHit && Vector3::Dot(wheelHit.normal, mTransformUp) > 0.1f) {
        spring.bottomedOut = spring.overExtended = false;
        spring.targetPoint = wheelHit.wheelCenter - wheel.right * wheel.rimOffset * SideSign();
        spring.length = CalculateSuspensionLength();
        if (spring.length < 0) {
            spring.length = 0;
            spring.bottomedOut = true;
        } else if (spring.length > spring.maxLength) {
            spring.length = spring.maxLength;
            spring.overExtended = true;
            // From here on the wheel counts as airborne, so it gets no ground push and no friction
            // this step.
            hasHit = false;
        }
    } else {
        // In the air, or against a wall: the spring relaxes toward full travel.
        spring.length = Mathf::Lerp(spring.length, spring.maxLength, dt * 8);
    }
    spring.velocity = (spring.length - spring.prevLength) / dt;
    spring.compressionPercent =
        spring.maxLength > 0 ? (spring.maxLength - spring.length) / spring.maxLength : 0;
    // At half compression, with the linear curve and the default 22000 N, the spring gives 11000
    // N.
    spring.force =
        spring.maxForce * spring.forceCurve.Evaluate(spring.compressionPercent) * spring.maxForceMultiplier;
    bool compressing = spring.length < spring.prevLength;
    damper.maxForce = compressing ? damper.unitBumpForce : damper.unitReboundForce;
    float damping = damper.dampingCurve.Evaluate(std::fabs(spring.velocity));
    // Damping adds to the spring's push while the wheel is compressing and takes from it while
    // extending.
    damper.force = spring.length <= spring.prevLength ? damper.unitBumpForce * damping
                                                      : -(damper.unitReboundForce * damping);
    spring.prevLength = spring.length;
}

void WheelController::UpdateRoll(float dt) {
    // Measured in the transform's frame, so only speed along the car's forward axis rolls the
    // wheel, whatever the steering. At 20 m/s a 0.4 m tyre turns at 50 rad/s.
    Vector3 local = Quaternion::Inverse(mTransformRotation) * wheel.velocity;
    wheel.angularVelocity = wheel.tireRadius > 0 ? local.z / wheel.tireRadius : 0.0f;
    // Wrapping the old angle keeps it small, so float precision does not fade over a long drive.
    wheel.rotationAngle =
        std::fmod(wheel.rotationAngle, 360.0f) + wheel.angularVelocity * Mathf::Rad2Deg * dt;
}

void WheelController::WheelUpdate() {
    const float dt = Time::FixedDeltaTime();
    wheel.prevWorldPosition = wheel.worldPosition;
    wheel.worldPosition = mTransformPosition - mTransformUp * spring.length - wheel.inside * wheel.rimOffset;
    wheel.prevVelocity = wheel.velocity;
    wheel.velocity = mParentRigidbody ? mParentRigidbody->GetPointVelocity(wheel.worldPosition) : Vector3{};
    wheel.acceleration = (wheel.velocity - wheel.prevVelocity) / dt;
    wheel.camberAngle =
        spring.maxLength > 0 ? wheel.camberCurve.Evaluate(spring.length / spring.maxLength) : 0.0f;
    // Strong rebound damping can exceed the spring force; the floor of zero stops the wheel from
    // pulling the car toward the ground.
    wheel.tireLoad = std::fmax(spring.force + damper.force, 0.0f);
    wheelHit.force = hasHit ? wheel.tireLoad : 0.0f;
    UpdateRoll(dt);
    const float half = wheel.rotationAngle * Mathf::Deg2Rad * 0.5f;
    // Read from right to left: the transform's pose, then roll about its right axis, then camber
    // and steering.
    wheel.worldRotation =
        mTotalRotation * TurnAbout(mUnitRight, std::sin(half), std::cos(half)) * mTransformRotation;
    PlaceVisuals();
}

void WheelController::PlaceVisuals() {
    if (wheel.visual)
        wheel.visual->GetTransform().SetPositionAndRotation(wheel.worldPosition, wheel.worldRotation);
    if (wheel.nonRotating) {
        Vector3 o = wheel.nonRotatingPostionOffset;
        Vector3 offset = wheel.right * o.x + wheel.up * o.y + wheel.forward * o.z;
        wheel.nonRotating->GetTransform().SetPositionAndRotation(wheel.worldPosition + offset,
                                                                 mTotalRotation * mTransformRotation);
    }
}

void WheelController::FrictionUpdate() {
    sFriction.slip = 0;
    sFriction.force = 0;
    sFriction.speed = 0;
    if (mParentRigidbody == nullptr) return;
    Vector3 u = mParentRigidbody->GetPointVelocity(wheelHit.point);
    // Recorded before the check of the friction switch, so the sideways speed is still available
    // when the friction forces are off.
    if (hasHit) sFriction.speed = Vector3::Dot(u, wheelHit.sidewaysDir);
    if (!LateralFrictionForcesEnabled || !hasHit) return;
    RigidBody& body = *mParentRigidbody;
    if (!(body.Mass > 0)) return;
    // The load counts only up to a quarter of the body's weight, so a hard landing cannot buy
    // unlimited grip. For 1200 kg that quarter is 2943 N.
    float cap = std::fmin(wheel.tireLoad, body.Mass * 0.25f * gravity.Magnitude());
    Vector3 axis = wheelHit.sidewaysDir;
    Vector3 r = wheelHit.point - body.Position();
    Vector3 angular = Vector3::Cross(BodyMotion::ApplyInverseInertia(body, Vector3::Cross(r, axis)), r);
    // The inverse of the mass the contact point seems to have along the sideways axis: the body's
    // own inverse mass plus the share from its rotation.
    float denominator = 1.0f / body.Mass + Vector3::Dot(angular, axis);
    if (!(denominator > 0)) return;
    // The impulse that would cancel the sideways speed outright. Only 2.5% of it is used, with the
    // sign flipped: 1 m/s and a denominator of 0.001 give -1000 N·s, or 1250 N over a 0.02 s step.
    float j = -sFriction.speed / denominator;
    float f = j / Time::FixedDeltaTime() * -0.025f;
    sFriction.force = Mathf::Sign(f) * std::fmin(cap * sFriction.forceCoefficient, std::fabs(f));
}

void WheelController::UpdateForces() {
    if (!hasHit || mParentRigidbody == nullptr) return;
    // The friction force carries the sign of the sideways speed, so subtracting it opposes the
    // slide.
    Vector3 force = wheel.up * wheelHit.force - wheelHit.sidewaysDir * sFriction.force;
    // A quarter of the way from the contact point to the spring's target point, which lifts the
    // push above the ground.
    Vector3 point = (wheelHit.point * 3 + spring.targetPoint) / 4;
    mParentRigidbody->AddForceAtPosition(force, point);
}

// Casts nothing itself: the frame and hit fields must already come from SyncToTransform and
// HitUpdate.
void WheelController::VisualOnlyUpdate() {
    const float dt = Time::FixedDeltaTime();
    spring.targetPoint = wheelHit.wheelCenter - wheel.right * wheel.rimOffset * SideSign();
    spring.length = Mathf::Clamp(CalculateSuspensionLength(), 0.0f, spring.maxLength);
    wheel.camberAngle =
        spring.maxLength > 0 ? wheel.camberCurve.Evaluate(spring.length / spring.maxLength) : 0.0f;
    wheel.worldPosition = mTransformPosition - mTransformUp * spring.length - wheel.inside * wheel.rimOffset;
    // Velocity comes from the distance moved since the last call, not from the rigid body, so the
    // wheel rolls even when the car is only being posed.
    wheel.velocity = (wheel.worldPosition - wheel.prevWorldPosition) / dt;
    UpdateRoll(dt);
    wheel.worldRotation = Quaternion::AngleAxis(wheel.steerAngle, mTransformUp) *
                          Quaternion::AngleAxis(wheel.rotationAngle, mTransformRight) * mTransformRotation;
    // Saved last, as the starting point for the next call's velocity.
    wheel.prevWorldPosition = wheel.worldPosition;
    PlaceVisuals();
}

} // namespace Tandor
