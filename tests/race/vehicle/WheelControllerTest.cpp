#include "race/vehicle/WheelController.h"

#include "engine/core/SameBits.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tandor {
namespace {

using Engine::Vector3;

/// A car body of one wheel over flat ground whose normal can be tilted.
class WheelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mCar = &Engine::SceneObject::Create("Car");
        mCar->GetTransform().SetPosition({0, 0.6f, 0});
        mBody = &mCar->AddComponent<Engine::RigidBody>();
        mBody->Mass = 500;
        // One wheel off the centre would tip the body over; this body never turns.
        mBody->InertiaTensor = {0, 0, 0};
        Engine::SceneObject& wheelObject = Engine::SceneObject::Create("Wheel", mCar);
        wheelObject.GetTransform().SetLocalPosition({-0.8f, 0, 0});
        mWheel = &wheelObject.AddComponent<WheelController>();
        mWheel->Initialise();
        mWheel->SetRaycastCallback(
            [this](Vector3 origin, Vector3 direction, float length, RaycastResult& hit) {
                ++mCasts;
                if (!mGround || !(direction.y < 0)) return false;
                float distance = origin.y / -direction.y;
                if (distance < 0 || (distance > length && !mReportFarHits)) return false;
                hit.Distance = distance;
                hit.Point = origin + direction * distance;
                hit.Normal = mNormal;
                return true;
            },
            &mStillTrack);
    }
    void TearDown() override { Engine::Object::DestroyImmediate(mCar); }

    void Step() {
        mWheel->UpdateWheel();
        mWheel->UpdateForces();
        mBody->AddForce(Vector3{0, -9.81f, 0}, Engine::ForceMode::Acceleration);
        mBody->Step(Engine::Time::FixedDeltaTime());
    }

    Engine::SceneObject* mCar = nullptr;
    Engine::RigidBody* mBody = nullptr;
    WheelController* mWheel = nullptr;
    bool mGround = true;
    bool mReportFarHits = false; ///< Acts as a cast that overshoots its length.
    Vector3 mNormal{0, 1, 0};
    uint64_t mStillTrack = 0; ///< 0: the ground may change between any two casts.
    int mCasts = 0;
};

TEST_F(WheelFixture, FindsItsBodyAndSideAndTakesDefaults) {
    EXPECT_EQ(mWheel->ParentRigidbody(), mBody);
    EXPECT_EQ(mWheel->vehicleSide, WheelController::Side::Left);
    EXPECT_FLOAT_EQ(mWheel->wheel.inertia, 0.5f * 25 * 2 * 0.16f);
    EXPECT_FLOAT_EQ(mWheel->spring.length, 0.15f);
    EXPECT_FALSE(mWheel->spring.forceCurve.Keys.empty());
}

TEST_F(WheelFixture, SpringSettlesWhereItCarriesTheBody) {
    for (int i = 0; i < 120 * 6; ++i)
        Step();
    // 500 kg on 22000 N per full 0.3 m of travel: 0.223 compressed, 0.077 m long, plus the tyre.
    float expectedLength = 0.3f - 0.3f * 500 * 9.81f / 22000;
    EXPECT_NEAR(mWheel->spring.length, expectedLength, 2e-3f);
    EXPECT_NEAR(mCar->GetTransform().Position().y, expectedLength + 0.4f, 2e-3f);
    EXPECT_NEAR(mBody->Velocity.y, 0, 1e-2f);
    EXPECT_NEAR(mWheel->wheel.tireLoad, 500 * 9.81f, 50);
    EXPECT_TRUE(mWheel->IsGrounded());
}

TEST_F(WheelFixture, WithoutGroundTheSpringRelaxesAndPushesNothing) {
    mGround = false;
    float before = mWheel->spring.length;
    mWheel->UpdateWheel();
    float dt = Engine::Time::FixedDeltaTime();
    EXPECT_FLOAT_EQ(mWheel->spring.length, before + (0.3f - before) * dt * 8);
    EXPECT_FALSE(mWheel->IsGrounded());
    EXPECT_EQ(mWheel->wheelHit.force, 0);
    mWheel->UpdateForces();
    mBody->Step(dt);
    EXPECT_EQ(mBody->Velocity, Vector3{});
}

TEST_F(WheelFixture, HitsBeyondTravelOrOnWallsDoNotCompress) {
    // A hit reported past the ray's reach stretches the spring beyond its travel: no hit.
    mReportFarHits = true;
    mCar->GetTransform().SetPosition({0, 0.75f, 0});
    mWheel->UpdateWheel();
    EXPECT_FALSE(mWheel->IsGrounded());
    EXPECT_TRUE(mWheel->spring.overExtended);

    mReportFarHits = false;
    // A near-vertical normal keeps the hit but leaves the spring relaxing.
    mCar->GetTransform().SetPosition({0, 0.5f, 0});
    mNormal = Vector3{1, 0.05f, 0}.Normalized();
    mWheel->spring.length = mWheel->spring.prevLength = 0.1f;
    float before = mWheel->spring.length;
    mWheel->UpdateWheel();
    EXPECT_TRUE(mWheel->IsGrounded());
    EXPECT_GT(mWheel->spring.length, before);
}

TEST_F(WheelFixture, RollsWithTheCar) {
    mBody->Velocity = {0, 0, 4};
    mWheel->UpdateWheel();
    EXPECT_FLOAT_EQ(mWheel->wheel.angularVelocity, 10);
}

TEST_F(WheelFixture, ItsFrameFollowsTheSteerAndTheBodyHoweverOftenItSyncs) {
    // The frame is kept while nothing it is made from changes, so a second sync must still see
    // every change of steer or pose, however small.
    mWheel->SyncToTransform();
    const Vector3 straight = mWheel->wheel.forward;
    mWheel->SetSteerAngle(20);
    mWheel->SyncToTransform();
    EXPECT_NEAR(Vector3::Angle(straight, mWheel->wheel.forward), 20, 1e-3f);
    mCar->GetTransform().SetRotation(Engine::Quaternion::AngleAxis(1e-3f, Vector3::Up()));
    mWheel->SyncToTransform();
    EXPECT_NEAR(Vector3::Angle(straight, mWheel->wheel.forward), 20.001f, 1e-4f);
    mWheel->SetSteerAngle(0);
    mCar->GetTransform().SetRotation(Engine::Quaternion::Identity());
    mWheel->SyncToTransform();
    EXPECT_EQ(mWheel->wheel.forward.x, straight.x);
    EXPECT_EQ(mWheel->wheel.forward.z, straight.z);
    mCar->GetTransform().SetPosition({0, 0.7f, 0});
    mWheel->UpdateWheel();
    EXPECT_NEAR(mWheel->WorldPosition().y, 0.7f - mWheel->spring.length, 1e-5f)
        << "the wheel moved with the body";
    // A steer kept while the body turns is a turn about the body's new up: the frame is the one
    // built from scratch.
    mWheel->SetSteerAngle(20);
    mWheel->SyncToTransform();
    mCar->GetTransform().SetRotation(Engine::Quaternion::AngleAxis(30, Vector3::Up()));
    mWheel->SyncToTransform();
    const Engine::Quaternion body = mWheel->GetTransform().Rotation();
    const Vector3 up = body * Vector3::Up(), forward = body * Vector3::Forward();
    const Vector3 turned =
        (Engine::Quaternion::AngleAxis(20, up) *
         Engine::Quaternion::AngleAxis(-mWheel->SideSign() * mWheel->wheel.camberAngle, forward)) *
        forward;
    EXPECT_EQ(mWheel->wheel.forward.x, turned.x);
    EXPECT_EQ(mWheel->wheel.forward.y, turned.y);
    EXPECT_EQ(mWheel->wheel.forward.z, turned.z);
}

TEST_F(WheelFixture, ItsRollTurnsAboutTheBodysNewRightOnceTheBodyTurns) {
    // The roll is a turn about the body's right axis as it is now, not as the wheel last saw it.
    mBody->Velocity = {0, 0, 4};
    mWheel->SetSteerAngle(20);
    mWheel->UpdateWheel();
    mCar->GetTransform().SetRotation(Engine::Quaternion::AngleAxis(30, Vector3{0.2f, 1, 0.1f}));
    const float camber = mWheel->wheel.camberAngle;
    mWheel->UpdateWheel();
    const Engine::Quaternion body = mWheel->GetTransform().Rotation();
    const Engine::Quaternion expected =
        Engine::Quaternion::AngleAxis(20, body * Vector3::Up()) *
        Engine::Quaternion::AngleAxis(-mWheel->SideSign() * camber, body * Vector3::Forward()) *
        Engine::Quaternion::AngleAxis(mWheel->wheel.rotationAngle, body * Vector3::Right()) * body;
    EXPECT_NE(mWheel->wheel.rotationAngle, 0);
    EXPECT_TRUE(Engine::SameBits(mWheel->wheel.worldRotation, expected));
}

TEST_F(WheelFixture, ARepeatedRayKeepsItsAnswerOnlyWhileTheTrackIsHeldStill) {
    auto cast = [&] {
        mWheel->SyncToTransform();
        mWheel->HitUpdate();
    };
    cast();
    cast();
    EXPECT_EQ(mCasts, 2) << "nothing is kept while the track is not held still";

    mStillTrack = 7;
    cast();
    const float length = mWheel->CalculateSuspensionLength();
    mWheel->hasHit = false; // as an overextended spring leaves it
    cast();
    EXPECT_EQ(mCasts, 3);
    EXPECT_TRUE(mWheel->IsGrounded());
    EXPECT_EQ(mWheel->CalculateSuspensionLength(), length);

    mCar->GetTransform().SetPosition({0, 0.61f, 0});
    cast();
    EXPECT_EQ(mCasts, 4) << "the body moved";
    EXPECT_NEAR(mWheel->CalculateSuspensionLength(), length + 0.01f, 1e-5f);

    // Held still again, the ground may be another: the ray is cast afresh, and a miss is kept too.
    mGround = false;
    mStillTrack = 8;
    cast();
    EXPECT_FALSE(mWheel->IsGrounded());
    mGround = true;
    cast();
    EXPECT_EQ(mCasts, 5);
    EXPECT_FALSE(mWheel->IsGrounded());
    mNormal = Vector3(0.2f, 1, 0).Normalized();
    mStillTrack = 9;
    cast();
    EXPECT_TRUE(mWheel->IsGrounded());
    EXPECT_TRUE(Engine::SameBits(mWheel->HitNormal(), mNormal));

    // Steering turns the wheel's axes whether or not it moves the ray: the directions along the
    // ground follow the axes.
    mWheel->SetSteerAngle(30);
    cast();
    const Vector3 forward = Vector3::Cross(mNormal, -mWheel->wheel.right).Normalized();
    EXPECT_TRUE(Engine::SameBits(mWheel->wheelHit.forwardDir, forward));
}

} // namespace
} // namespace Tandor
