/*
 * Tests the race cameras by setting speeds and input by hand and reading back where the eye
 * stands. The chase tests put a camera behind the content's car and call Step themselves, so the
 * car stays put while its Speed field says how fast it goes. The manager tests build a hub from
 * captured templates and check which camera is active after a request; one further test runs the
 * real camera content. The rest covers signs that turn towards a camera and a review camera fed
 * from a private input. Race and camera types are registered before content is loaded or a hub is
 * built.
 */
#include "race/cameras/CameraAlign.h"
#include "race/cameras/CameraManager.h"
#include "race/cameras/CameraTypes.h"
#include "race/cameras/ReviewCamera.h"
#include "race/cameras/ThirdPersonCameraController.h"

#include "race/RaceTypes.h"
#include "race/vehicle/VehicleController.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Tandor {
namespace {

using Engine::Vector3;

/// The content's car at rest at the origin, heading +z.
struct TestCar {
    Engine::SceneObject* Object = nullptr;
    VehicleController* Controller = nullptr;

    // Gives null pointers when the content has no such car, so a caller asserts Controller before
    // using the result.
    static TestCar Create() {
        RegisterRaceTypes();
        const auto* car = Engine::Resources::Load<Engine::Template>("race/car/car");
        if (car == nullptr) return {};
        Engine::SceneObject& object = Engine::Instantiate(*car);
        return {&object, object.GetComponent<VehicleController>()};
    }
};

/// A chase camera behind a car that stands on flat ground heading +z.
class ChaseCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        mCar = TestCar::Create();
        ASSERT_TRUE(mCar.Controller) << "the content's car";
        // No track is present to fill these in, so the test states the flat ground and the +z
        // heading itself.
        mCar.Controller->TrackForward = Vector3::Forward();
        mCar.Controller->TrackNormal = Vector3::Up();
        mRig = &Engine::SceneObject::Create("Chase");
        mChase = &mRig->AddComponent<ThirdPersonCameraController>();
        mChase->SetTarget(&mCar.Object->GetTransform());
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(mRig);
        Engine::Object::DestroyImmediate(mCar.Object);
    }
    // Sets the speed without moving the car: 150 km/h becomes 41.67 m/s. The camera's Step is
    // called directly, 120 steps to a second, so 240 steps give its easing two seconds to settle.
    void Drive(float kph, int steps) {
        mCar.Controller->Speed = kph / 3.6f;
        for (int i = 0; i < steps; ++i)
            mChase->Step();
    }
    Vector3 Eye() const { return mChase->Camera()->GetTransform().Position(); }

    TestCar mCar;
    Engine::SceneObject* mRig = nullptr;
    ThirdPersonCameraController* mChase = nullptr;
};

TEST_F(ChaseCameraTest, SnapsBehindAndAboveTheCarWithTheBaseFieldOfView) {
    // Becoming active snaps without easing: with the car at the origin heading +z, behind it is z
    // = -Distance, and no step is needed.
    mChase->OnBecameActive();
    const Vector3 eye = Eye();
    EXPECT_NEAR(eye.x, 0, 1e-4f);
    EXPECT_NEAR(eye.y, mChase->Height, 1e-4f);
    EXPECT_NEAR(eye.z, -mChase->Distance, 1e-4f);
    EXPECT_FLOAT_EQ(mChase->Camera()->FieldOfView, mChase->BaseFOV);
    EXPECT_FLOAT_EQ(mChase->Pullback(), 0);
}

TEST_F(ChaseCameraTest, TheIntroductionSweepsInFromFarAndHighAndAgainAtEachStart) {
    // The curves add to the usual place: at time 0 they give 10 more distance and 4 more height,
    // at time 1 nothing, so the sweep ends at the normal chase position.
    mChase->_introductionDistanceCurve = Engine::AnimationCurve::Linear(0, 10, 1, 0);
    mChase->_introductionHeightCurve = Engine::AnimationCurve::Linear(0, 4, 1, 0);
    mChase->SetShowIntroduction(true);
    mChase->OnBecameActive();
    EXPECT_NEAR(Eye().z, -(mChase->Distance + 10), 1e-3f);
    EXPECT_NEAR(Eye().y, mChase->Height + 4, 1e-3f);
    Drive(0, 121); // a little over the introduction's second
    EXPECT_NEAR(Eye().z, -mChase->Distance, 1e-3f);
    EXPECT_NEAR(Eye().y, mChase->Height, 1e-3f);
    mChase->OnBecameActive();
    EXPECT_NEAR(Eye().z, -(mChase->Distance + 10), 1e-3f) << "a restart sweeps in again";
}

TEST_F(ChaseCameraTest, TurnsToLookBackwardsOnlyWellIntoReverseAndBackOnlyWhenMovingForwards) {
    mChase->OnBecameActive();
    // The turn has a dead band, so the view does not flip around standstill. -5 km/h is too slow
    // to turn it back, -11 is enough, and -1 and 0 then keep the backward view until +1 ends it.
    Drive(-5, 1);
    EXPECT_TRUE(mChase->LookingForwards());
    Drive(-11, 1);
    EXPECT_FALSE(mChase->LookingForwards());
    Drive(-1, 1);
    Drive(0, 1);
    EXPECT_FALSE(mChase->LookingForwards());
    Drive(1, 1);
    EXPECT_TRUE(mChase->LookingForwards());
}

TEST_F(ChaseCameraTest, StandsStillAfterTheFinishUntilAResetSnapsItBack) {
    // The curves are read in km/h: 150 of 200 aims at a pullback of 1.5 and a scale of 1.15. In
    // m/s the 41.67 would give 0.42, below the 0.5 demanded further down.
    mChase->SpeedPullback = Engine::AnimationCurve::Linear(0, 0, 200, 2);
    mChase->SpeedFOVScale = Engine::AnimationCurve::Linear(0, 1, 200, 1.2f);
    mChase->OnBecameActive();
    Drive(150, 240);
    EXPECT_GT(mChase->Pullback(), 0.5f);
    EXPECT_GT(mChase->FieldOfView(), mChase->BaseFOV + 5);
    mChase->OnRaceFinished();
    const Vector3 before = Eye();
    mCar.Object->GetTransform().SetPosition({3, 0, 40});
    mChase->PostTransformUpdateFixedUpdate();
    EXPECT_EQ(Eye(), before);
    // The reset also drops the eased pullback and the widened view at once, so no step is run
    // before the checks.
    mChase->OnResetRace();
    EXPECT_NEAR(Eye().z, 40 - mChase->Distance, 1e-3f);
    EXPECT_FLOAT_EQ(mChase->Camera()->FieldOfView, mChase->BaseFOV);
    EXPECT_FLOAT_EQ(mChase->Pullback(), 0);
}

TEST_F(ChaseCameraTest, ABoostWidensTheView) {
    mChase->OnBecameActive();
    mCar.Controller->Boosting = true;
    Drive(100, 600);
    EXPECT_NEAR(mChase->FieldOfView(), mChase->BaseFOV + mChase->BoostFOVIncrease, 1.0f);
}

/// A race hub's camera manager made from templates captured from plain objects, as content would
/// give them; with a scene object tagged "PreviewCamera" when the track is to have a cutscene.
struct CameraRig {
    // These own the templates that the manager is given by raw pointer, so the rig must outlive
    // any use of the manager. The destructor's body destroys the hub before the members go.
    std::unique_ptr<Engine::Template> Chase, Track;
    Engine::SceneObject* Hub = nullptr;
    Engine::SceneObject* Preview = nullptr;

    CameraManager& Make(bool withCutscene) {
        RegisterCameraTypes();
        // Inactive, so that the controllers make their engine cameras only once instantiated.
        Engine::SceneObject& c = Engine::SceneObject::Create("ChaseCamera");
        c.SetActive(false);
        c.AddComponent<StaticCameraController>();
        Engine::SceneObject& t = Engine::SceneObject::Create("TrackCamera");
        t.SetActive(false);
        t.AddComponent<StaticCameraController>();
        Chase = Engine::CaptureTemplate(c, "ChaseCamera");
        Track = Engine::CaptureTemplate(t, "TrackCamera");
        Engine::Object::DestroyImmediate(&c);
        Engine::Object::DestroyImmediate(&t);
        // The object carries nothing but the tag, which is enough for the manager to count a
        // cutscene. It is made before the hub wakes, so it is there when the manager sets up its
        // cameras.
        if (withCutscene) {
            Preview = &Engine::SceneObject::Create("Preview");
            Preview->Tag = "PreviewCamera";
        }
        // Made inactive, so that its creation runs once its templates are set.
        Hub = &Engine::SceneObject::Create("Hub");
        Hub->SetActive(false);
        auto& manager = Hub->AddComponent<CameraManager>();
        manager._chaseCameraPrefab = Chase.get();
        manager._trackCameraPrefab = Track.get();
        Hub->SetActive(true);
        return manager;
    }
    ~CameraRig() {
        if (Hub) Engine::Object::DestroyImmediate(Hub);
        if (Preview) Engine::Object::DestroyImmediate(Preview);
    }
};

TEST(CameraManager, MakesItsCamerasShowsTheChaseCameraAndSwitchesOnlyWhenAskedOrForced) {
    CameraRig rig;
    CameraManager& manager = rig.Make(false);
    ASSERT_TRUE(manager.HasCamera(CameraManager::Camera::Chase));
    ASSERT_TRUE(manager.HasCamera(CameraManager::Camera::Track));
    EXPECT_FALSE(manager.HasCamera(CameraManager::Camera::Cutscene));
    CameraController* chaseCamera = manager.GetCamera(CameraManager::Camera::Chase);
    CameraController* trackCamera = manager.GetCamera(CameraManager::Camera::Track);
    EXPECT_TRUE(chaseCamera->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(trackCamera->GetSceneObject().ActiveSelf());

    manager.SetCamera(CameraManager::Camera::Track);
    EXPECT_EQ(manager.ActiveCameraKey(), CameraManager::Camera::Track);
    // Turning the camera off behind the manager's back shows whether a call did anything: asking
    // for the key already active leaves it off, and force switches it on again.
    trackCamera->GetSceneObject().SetActive(false);
    manager.SetCamera(CameraManager::Camera::Track);
    EXPECT_FALSE(trackCamera->GetSceneObject().ActiveSelf()) << "switched again without force";
    manager.SetCamera(CameraManager::Camera::Track, true);
    EXPECT_TRUE(trackCamera->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(chaseCamera->GetSceneObject().ActiveSelf());
    // A kind the track lacks changes nothing.
    manager.SetCamera(CameraManager::Camera::Cutscene);
    EXPECT_EQ(manager.ActiveCameraKey(), CameraManager::Camera::Track);

    // One distance for each of the 32 layers; 0x0F is the mask of layers 0 to 3. The chase camera
    // is inactive by now and must still take the settings.
    std::array<float, 32> distances{};
    distances[3] = 120;
    manager.ApplyCullingSettings(0x0F, distances, true);
    EXPECT_EQ(chaseCamera->Camera()->CullingMask, 0x0F);
    EXPECT_FLOAT_EQ(trackCamera->Camera()->LayerCullDistances[3], 120);
    EXPECT_TRUE(trackCamera->Camera()->LayerCullSpherical);
}

TEST(CameraManager, BeforeARaceTheTrackShowsFromItsCutsceneOrFromThePreviewViewpoint) {
    Engine::SceneObject& viewpoint = Engine::SceneObject::Create("Viewpoint");
    viewpoint.GetTransform().SetPositionAndRotation({10, 20, 30}, Engine::Quaternion::Euler({15, 90, 0}));
    {
        CameraRig rig;
        CameraManager& manager = rig.Make(false);
        manager.ShowTrackPreview(&viewpoint.GetTransform());
        EXPECT_EQ(manager.ActiveCameraKey(), CameraManager::Camera::Track);
        const Engine::Transform& eye =
            manager.GetCamera(CameraManager::Camera::Track)->Camera()->GetTransform();
        EXPECT_LT(Vector3::Distance(eye.Position(), {10, 20, 30}), 1e-4f);
        EXPECT_GT(Vector3::Dot(eye.Forward(), viewpoint.GetTransform().Forward()), 0.9999f);
        manager.SetCamera(CameraManager::Camera::Chase, true);
        manager.ShowTrackPreview(nullptr);
        EXPECT_EQ(manager.ActiveCameraKey(), CameraManager::Camera::Track) << "no viewpoint: where it stands";
    }
    {
        CameraRig rig;
        CameraManager& manager = rig.Make(true);
        ASSERT_TRUE(manager.HasCamera(CameraManager::Camera::Cutscene));
        // A viewpoint is passed here as well, to show that the cutscene wins over it.
        manager.ShowTrackPreview(&viewpoint.GetTransform());
        EXPECT_EQ(manager.ActiveCameraKey(), CameraManager::Camera::Cutscene)
            << "the track's own camera first";
        EXPECT_TRUE(rig.Preview->ActiveSelf());
        EXPECT_FALSE(manager.GetCamera(CameraManager::Camera::Chase)->GetSceneObject().ActiveSelf());
    }
    Engine::Object::DestroyImmediate(&viewpoint);
}

TEST(CameraContent, TheRaceCamerasFollowACarFromTheirContent) {
    RegisterCameraTypes();
    const Engine::Template* rig = Engine::Resources::Load<Engine::Template>("RaceCameras");
    ASSERT_NE(rig, nullptr);
    Engine::SceneObject& hub = Engine::Instantiate(*rig);
    auto* manager = hub.GetComponent<CameraManager>();
    ASSERT_NE(manager, nullptr);
    // The cast also checks that the content starts on a chase camera, before anything asks for
    // one.
    auto* chase = dynamic_cast<ThirdPersonCameraController*>(manager->GetActiveCamera());
    ASSERT_NE(chase, nullptr);
    ASSERT_TRUE(manager->HasCamera(CameraManager::Camera::Track));
    // Each camera hears from where it looks, so the car's placed sounds reach the player.
    for (auto kind : {CameraManager::Camera::Chase, CameraManager::Camera::Track})
        EXPECT_NE(manager->GetCamera(kind)->Camera()->GetComponent<Engine::AudioListener>(), nullptr);
    TestCar car = TestCar::Create();
    ASSERT_TRUE(car.Controller);
    car.Controller->TrackForward = Vector3::Forward();
    car.Controller->TrackNormal = Vector3::Up();
    manager->SetTarget(&car.Object->GetTransform());
    // The chase camera is already the active one, so force is needed to run the switch again now
    // that it has a target.
    manager->SetCamera(CameraManager::Camera::Chase, true);
    car.Controller->Speed = 200 / 3.6f;
    for (int i = 0; i < 600; ++i)
        chase->Step();
    // At speed the content's curves pull the camera back and widen its view.
    EXPECT_GT(chase->Pullback(), 0.5f);
    EXPECT_GT(chase->FieldOfView(), chase->BaseFOV + 5);
    EXPECT_LT(chase->Camera()->GetTransform().Position().z, -chase->Distance);
    Engine::Object::DestroyImmediate(car.Object);
    Engine::Object::DestroyImmediate(&hub);
}

TEST(CameraAlign, PivotsToFaceACameraSeenFromAbove) {
    // Yaw is counted from +z towards +x and leaves height out: {1, 0, 0} is 90 degrees, and {0, 5,
    // 1} is 0 in spite of its 5 up.
    EXPECT_FLOAT_EQ(CameraAlign::YawTowards({1, 0, 0}), 90);
    EXPECT_FLOAT_EQ(CameraAlign::YawTowards({0, 5, 1}), 0);
    Engine::SceneObject& sign = Engine::SceneObject::Create("Sign");
    auto& align = sign.AddComponent<CameraAlign>();
    align.Mode = CameraAlign::AlignModes::PivotYBackwards;
    // Backwards turns the sign's back to the camera, so forward points to -x. The pivot stays
    // level: tilting to the height of 3 would make x about -0.958, outside the tolerance.
    align.AlignTo({10, 3, 0});
    EXPECT_NEAR(sign.GetTransform().Forward().x, -1, 1e-4f);
    align.Mode = CameraAlign::AlignModes::FaceForwards;
    align.AlignTo({0, 0, -4});
    EXPECT_NEAR(sign.GetTransform().Forward().z, -1, 1e-4f);
    Engine::Object::DestroyImmediate(&sign);
}

/// A review camera 5 m in front of its centre, driven by a test's own input.
class ReviewCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        mEye = &Engine::SceneObject::Create("Review");
        // Inactive until placed and given its input, because the camera takes its starting
        // distance and yaw from where it stands when it wakes: z = -5 gives a dolly of 5.
        mEye->SetActive(false);
        mEye->GetTransform().SetPosition({0, 0, -5});
        mReview = &mEye->AddComponent<ReviewCamera>();
        mReview->Source = &mInput;
        mEye->SetActive(true);
    }
    void TearDown() override { Engine::Object::DestroyImmediate(mEye); }
    // Update reads the input before BeginFrame closes the frame, so events a test feeds between
    // two calls are seen by the next Update, and a scroll counts once.
    void Frame() {
        mReview->Update();
        mInput.BeginFrame();
    }

    Engine::Input mInput;
    Engine::SceneObject* mEye = nullptr;
    ReviewCamera* mReview = nullptr;
};

TEST_F(ReviewCameraTest, StartsFromWhereItStandsAndDraggingTurnsItRoundTheCentre) {
    EXPECT_FLOAT_EQ(mReview->Dolly(), 5);
    EXPECT_NEAR(mReview->Yaw(), 0, 1e-4f);
    mInput.MouseButtonDown(0, {100, 100});
    Frame();
    EXPECT_EQ(mReview->State(), ReviewCamera::States::DragPitchYaw);
    // The press fixed where the drag starts; 600 pixels to the right of it make 90 degrees, or
    // 0.15 a pixel.
    mInput.MouseMove({700, 100});
    Frame();
    EXPECT_NEAR(mReview->Yaw(), 90, 1e-3f);
    // A quarter turn to the right puts the camera on the centre's left, looking right.
    EXPECT_NEAR(mEye->GetTransform().Position().x, -5, 1e-3f);
    mInput.MouseButtonUp(0, {700, 100});
    Frame();
    EXPECT_EQ(mReview->State(), ReviewCamera::States::Idle);
}

TEST_F(ReviewCameraTest, ZoomingPastEitherEndIsClampedInTheSameFrame) {
    // A negative scroll moves away and a positive one closer; 1000 is far more than the range, so
    // each lands on its limit.
    mInput.MouseScroll({0, -1000});
    Frame();
    EXPECT_FLOAT_EQ(mReview->Dolly(), ReviewCamera::MaxDistance);
    mInput.MouseScroll({0, 1000});
    Frame();
    EXPECT_FLOAT_EQ(mReview->Dolly(), ReviewCamera::MinDistance);
}

TEST_F(ReviewCameraTest, TwoFingersSpreadingComeCloser) {
    mReview->SetInputMode(ReviewCamera::InputMode::Touch);
    mInput.FingerDown(1, {500, 300});
    mInput.FingerDown(2, {700, 300});
    mInput.BeginFrame();
    // This first pinch frame takes the gap of 200 pixels as its start. The fingers then stand 210
    // apart, and the 10 gained bring the camera 10 times TouchDollySpeed closer.
    Frame();
    EXPECT_EQ(mReview->State(), ReviewCamera::States::Pinch);
    mInput.FingerMove(1, {495, 300});
    mInput.FingerMove(2, {705, 300});
    Frame();
    EXPECT_NEAR(mReview->Dolly(), 5 - 10 * mReview->TouchDollySpeed, 1e-3f);
}

} // namespace
} // namespace Tandor
