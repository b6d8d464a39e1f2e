/*
 * Checks how the look of a car follows its driving state: wheel models, brake and boost glow, the
 * telemetry clip and the rocking of the chassis. The visuals tests write speed, brake or boost
 * straight into the controller and let Frames run the updates, so no physics step is needed in
 * between. The chassis roll tests use a bare object instead of a car and call the simulator's step
 * themselves. In both cases a state has to be set before the update that is to see it.
 */
#include "race/vehicle/visuals/VehicleVisuals.h"

#include "race/vehicle/CarFixture.h"
#include "race/vehicle/visuals/ChassisRollSimulator.h"
#include "race/vehicle/visuals/VehicleTelemetryDisplay.h"

#include "engine/timeline/AnimationClip.h"
#include "engine/timeline/Animator.h"

#include "engine/core/Clock.h"
#include "engine/scene/FrameLoop.h"

#include <cmath>

namespace Tandor {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

class VehicleVisualsTest : public Testing::CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        Engine::FrameLoop::SetTargetFrameRate(60);
        mVisuals = &SceneObject::Create("Body", mCar).AddComponent<VehicleVisuals>();
        // The groups must be filled in before OnRaceLoaded, which hands their roots to the wheels.
        // Their order counts: group 0 goes to the left wheel of axle 0 and group 3 to the right
        // wheel of axle 1.
        for (int k = 0; k < 4; ++k) {
            VehicleVisuals::WheelsGroupRef group;
            group.WheelRoot = &SceneObject::Create("Wheel", mCar);
            group.WheelsStatic.push_back(&SceneObject::Create("Sharp", group.WheelRoot.TryGet()));
            group.WheelsMoving.push_back(&SceneObject::Create("Blurred", group.WheelRoot.TryGet()));
            mVisuals->WheelGroups.push_back(group);
        }
        mVisuals->OnRaceLoaded(mCar_);
    }
    void TearDown() override {
        CarFixture::TearDown();
        Engine::FrameLoop::Reset();
    }
    void Frames(int count) {
        for (int k = 0; k < count; ++k) {
            Engine::FrameLoop::RunFrame();
            mVisuals->UpdateMeshes();
        }
    }

    Engine::ManualClock mClock;
    Engine::ScopedClock mUseClock{mClock};
    VehicleVisuals* mVisuals = nullptr;
};

TEST_F(VehicleVisualsTest, EachWheelPlacesTheRootOfItsGroup) {
    EXPECT_EQ(mCar_->Axles[0].LeftWheel->wheel.visual.TryGet(), mVisuals->WheelGroups[0].WheelRoot.TryGet());
    EXPECT_EQ(mCar_->Axles[1].RightWheel->wheel.visual.TryGet(), mVisuals->WheelGroups[3].WheelRoot.TryGet());
}

TEST_F(VehicleVisualsTest, SharpAndBlurredWheelsOverlapBetweenTheirSpeeds) {
    // The blurred wheel appears from 45 km/h and the sharp one goes at 65, so both show in between
    // and there is no speed without a wheel. The speed is compared with its sign, so reversing at
    // 80 km/h keeps the sharp one.
    struct Case {
        float Kph;
        bool Sharp, Blurred;
    } cases[] = {{30, true, false}, {44.9f, true, false}, {45, true, true},  {64.9f, true, true},
                 {65, false, true}, {150, false, true},   {-80, true, false}};
    for (const Case& c : cases) {
        mCar_->Speed = c.Kph / 3.6f;
        Frames(1);
        for (const auto& group : mVisuals->WheelGroups) {
            EXPECT_EQ(group.WheelsStatic[0]->ActiveSelf(), c.Sharp) << c.Kph;
            EXPECT_EQ(group.WheelsMoving[0]->ActiveSelf(), c.Blurred) << c.Kph;
        }
    }
}

TEST_F(VehicleVisualsTest, OnlyHardBrakingAtSpeedHeatsTheDiscs) {
    mCar_->Brake = 1;
    mCar_->Speed = 70 / 3.6f;
    // Two seconds of full braking, twice as long as the run that heats the discs below, so the
    // zero is not for lack of time.
    Frames(120);
    EXPECT_EQ(mVisuals->BrakeHeat(), 0) << "below 75 km/h braking never heats";
    mCar_->Speed = 200 / 3.6f;
    Frames(60);
    EXPECT_GT(mVisuals->BrakeHeat(), 0.9f);
    mCar_->Brake = 0;
    // Half a second without braking: the glow must have dropped, but not yet be gone.
    Frames(30);
    const float half = mVisuals->BrakeHeat();
    EXPECT_LT(half, 0.9f);
    EXPECT_GT(half, 0.05f) << "it cools over about a second";
}

TEST_F(VehicleVisualsTest, ABoostDuringTheCoolDownRisesFromTheGlowWithoutCarriedSpeed) {
    mCar_->Boosting = true;
    Frames(30);
    EXPECT_GT(mVisuals->BoostHeat(), 0.95f);
    mCar_->Boosting = false;
    // Four frames, about 0.07 s, catch the glow while it is still falling, which is the moment the
    // renewed boost has to turn around.
    Frames(4);
    const float cooling = mVisuals->BoostHeat();
    ASSERT_LT(cooling, 0.95f);
    mCar_->Boosting = true;
    Frames(1);
    // With the cooling speed carried over it would still be falling on this frame.
    EXPECT_GE(mVisuals->BoostHeat(), cooling);
}

TEST_F(VehicleVisualsTest, TheCarsPullScrubsTheTelemetryClip) {
    Engine::AnimationClip clip("Squat");
    // The clip raises the dial from 0 to 1 over its one second, so the height of the dial shows
    // directly how far the clip has been moved.
    clip.Curves.push_back(
        {"", Engine::AnimationClip::Properties::PositionY, Engine::AnimationCurve::Linear(0, 0, 1, 1)});
    SceneObject& dial = SceneObject::Create("Dial", mCar);
    auto& animator = dial.AddComponent<Engine::Animator>();
    animator.Clips = {&clip};
    auto& display = dial.AddComponent<VehicleTelemetryDisplay>();
    display.AcceleratorAnimator = {&animator};
    display.AcceleratorAnim = &clip;
    // Accelerations from -10 to 10 map to clip times from 0 to 1: none at all gives 0.5, and the
    // 10 set below gives 1.
    display._animatorTimeLookup = Engine::AnimationCurve::Linear(-10, 0, 10, 1);
    display.OnRaceLoaded(mCar_);
    EXPECT_EQ(animator.Speed, 0) << "only the acceleration moves the clip";

    mCar_->Acceleration = 10;
    Engine::FrameLoop::RunFrames(2); // the loop's first frame has no length
    display.FrameUpdate();
    const float first = dial.GetTransform().LocalPosition().y;
    EXPECT_GT(first, 0.5f);
    // The target is 1 from the first update on; a value between the middle and the end shows that
    // it is approached step by step.
    EXPECT_LT(first, 0.99f) << "smoothed, it does not jump to the end";
    // One more second of frames lets the smoothing come within 0.01 of the end.
    for (int k = 0; k < 60; ++k) {
        Engine::FrameLoop::RunFrame();
        display.FrameUpdate();
    }
    EXPECT_NEAR(dial.GetTransform().LocalPosition().y, 1, 0.01f);
}

// Holds a chassis without a car. The limits differ on each axis, 3, 1 and 4 degrees, so that a
// mix-up of axes would show in the peaks.
class ChassisRollTest : public ::testing::Test {
protected:
    void SetUp() override {
        mChassis = &SceneObject::Create("Chassis");
        mRoll.ChassisTransform = &mChassis->GetTransform();
        mRoll.MaxRotation = {3, 1, 4};
        mRoll.ImpulseScaleCurve = Engine::AnimationCurve::Linear(0, 0, 100, 100);
        mRoll.SpringStiffness = 900;
        mRoll.SpringDamping = 0.1f;
    }
    void TearDown() override { Engine::Object::DestroyImmediate(mChassis); }
    // Brings angles reported from 0 to 360 into the range around zero: 358 becomes -2, so that a
    // small tilt the other way is not taken for a huge one.
    static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

    SceneObject* mChassis = nullptr;
    ChassisRollSimulator mRoll;
};

TEST_F(ChassisRollTest, AKnockRocksTheChassisWithinItsLimitsAndSettles) {
    // The impulse is far larger than the limits allow for, so the peaks test the limits and not
    // the strength of the knock. It pushes left at a point high on the right side.
    mRoll.ApplyImpulse(Vector3(-1e6f, 0, 0), Vector3(1, 1, 0.5f));
    float peak[3] = {0, 0, 0};
    // 240 steps are two seconds at 120 steps a second. The angles are read after every step
    // because the peak comes early and is gone by the end.
    for (int k = 0; k < 240; ++k) {
        mRoll.PostTransformUpdateFixedUpdate();
        const Vector3 e = mChassis->GetTransform().LocalEulerAngles();
        const float a[3] = {Signed(e.x), Signed(e.y), Signed(e.z)};
        for (int i = 0; i < 3; ++i)
            peak[i] = std::max(peak[i], std::fabs(a[i]));
    }
    EXPECT_LE(peak[0], 3.001f);
    EXPECT_LE(peak[1], 1.001f);
    EXPECT_LE(peak[2], 4.001f);
    EXPECT_GT(peak[2], 1) << "a side knock at the roof rolls the car";
    const Vector3 rest = mChassis->GetTransform().LocalEulerAngles();
    EXPECT_LT(std::fabs(Signed(rest.z)), 0.2f) << "two seconds later it has settled";
    mRoll.Reset();
    EXPECT_EQ(mRoll.AngularVelocity().SqrMagnitude(), 0);
}

TEST_F(ChassisRollTest, ASettledChassisStillAnswersKnocksAndHoldsItsPose) {
    // At rest a step gives back what it started from, again and again.
    for (int k = 0; k < 5; ++k)
        mRoll.PostTransformUpdateFixedUpdate();
    EXPECT_LT(std::fabs(Signed(mChassis->GetTransform().LocalEulerAngles().z)), 1e-3f);
    // Something else turning the chassis does not stick: the roll puts its own pose back.
    mChassis->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 30));
    // The simulator keeps its own pose and writes it over the 30 degrees set above, rather than
    // starting from what it finds on the transform.
    mRoll.PostTransformUpdateFixedUpdate();
    EXPECT_LT(std::fabs(Signed(mChassis->GetTransform().LocalEulerAngles().z)), 1e-3f);
    // A knock while settled rocks it.
    mRoll.ApplyImpulse(Vector3(-1e6f, 0, 0), Vector3(1, 1, 0.5f));
    // Three steps are enough to see the answer, and too few for the spring to have brought the
    // chassis back to rest.
    for (int k = 0; k < 3; ++k)
        mRoll.PostTransformUpdateFixedUpdate();
    EXPECT_GT(std::fabs(Signed(mChassis->GetTransform().LocalEulerAngles().z)), 0.5f);
}

TEST_F(ChassisRollTest, WithoutAChassisNothingHappens) {
    ChassisRollSimulator loose;
    loose.ImpulseScaleCurve = Engine::AnimationCurve::Linear(0, 0, 100, 100);
    // The curve would let this impulse through, so the zero below comes from the missing chassis:
    // the knock is dropped and not stored.
    loose.ApplyImpulse(Vector3(100, 0, 0), Vector3(0, 1, 0));
    loose.PostTransformUpdateFixedUpdate();
    EXPECT_EQ(loose.AngularVelocity().SqrMagnitude(), 0);
}

} // namespace
} // namespace Tandor
