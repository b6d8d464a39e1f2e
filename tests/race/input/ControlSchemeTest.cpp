/*
 * Checks the two stages that turn player input into steering, throttle and brake. MergeInputs asks
 * the added bindings and writes TargetSteeringAngle, Throttle and Brake;
 * PreTransformUpdateFixedUpdate then winds the steering towards that target at the rates given by
 * the settings. The ramp tests set the target directly and skip the merge. The joystick test reads
 * a binding on its own, from an Input fed by hand.
 */
#include "race/input/ControlScheme.h"
#include "race/input/AIAgentInputBinding.h"
#include "race/input/JoystickInputBinding.h"

#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tandor {
namespace {

/// An auto-accelerating binding, as the touch buttons are.
class AutoBinding : public AIAgentInputBinding {
public:
    bool AutoAccelerate() const override { return true; }
};

/// A binding living on a view, as the race screen's touch buttons do.
class ViewPedal : public Engine::Component, public IInputBinding {
public:
    bool AutoAccelerate() const override { return false; }
    float Steering() const override { return 0; }
    float Throttle() const override { return 1; }
    float Brake() const override { return 0; }
    bool Restart() const override { return false; }
};

class ControlSchemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        mObject = &Engine::SceneObject::Create("Car");
        mScheme = &mObject->AddComponent<ControlScheme>();
        // The scheme gets a handle while the fixture keeps ownership, which lets a test destroy
        // the settings under a living scheme.
        mScheme->Settings = Engine::Handle<ControlSchemeCommonSettings>(mSettings.get());
    }
    void TearDown() override { Engine::Object::DestroyImmediate(mObject); }

    std::unique_ptr<ControlSchemeCommonSettings> mSettings = std::make_unique<ControlSchemeCommonSettings>();
    Engine::SceneObject* mObject = nullptr;
    ControlScheme* mScheme = nullptr;
};

TEST_F(ControlSchemeTest, ABindingDestroyedWithItsViewDropsOutOfTheScheme) {
    Engine::SceneObject& view = Engine::SceneObject::Create("RaceView");
    ViewPedal& pedal = view.AddComponent<ViewPedal>();
    mScheme->AddInputBinding(pedal);
    // Merging once while the pedal lives shows that it was heard, so the 0 below comes from its
    // removal.
    mScheme->MergeInputs(1 / 120.0f);
    EXPECT_EQ(mScheme->Throttle, 1);
    Engine::Object::DestroyImmediate(&view);
    mScheme->MergeInputs(1 / 120.0f);
    EXPECT_EQ(mScheme->Throttle, 0) << "a binding that is gone is never asked again";
}

TEST_F(ControlSchemeTest, LaterNonZeroBindingsWinAndZeroNeverOverrides) {
    AIAgentInputBinding first, second;
    mScheme->AddInputBinding(first);
    mScheme->AddInputBinding(second);
    // Adding a binding again must not move it to the end: if it did, the -1 of first would be read
    // last and beat the 1 of second.
    mScheme->AddInputBinding(first);
    first.SteeringValue = -1;
    first.ThrottleValue = 0.5f;
    second.SteeringValue = 1;
    second.BrakeValue = 0;
    mScheme->MergeInputs(1.0f / 120);
    EXPECT_EQ(mScheme->TargetSteeringAngle, 1);
    EXPECT_EQ(mScheme->Throttle, 0.5f);
    EXPECT_EQ(mScheme->Brake, 0);
    // A zero counts as no input, so the -1 of the earlier binding comes through again.
    second.SteeringValue = 0;
    mScheme->MergeInputs(1.0f / 120);
    EXPECT_EQ(mScheme->TargetSteeringAngle, -1);
}

TEST_F(ControlSchemeTest, HeldBrakeCancelsAutoAccelerationUntilReleased) {
    AutoBinding touch;
    mScheme->AddInputBinding(touch);
    touch.ThrottleValue = 1;
    touch.BrakeValue = 1;
    const float tick = 1.0f / 120;
    for (int i = 0; i < 120; ++i)
        mScheme->MergeInputs(tick);
    EXPECT_EQ(mScheme->Throttle, 1) << "just under a second of brake still drives";
    // Two more ticks carry the held time past one second whatever the rounding of the summed
    // ticks. The throttle then drops to 0 although the binding still reports 1.
    for (int i = 0; i < 2; ++i)
        mScheme->MergeInputs(tick);
    EXPECT_EQ(mScheme->Throttle, 0);
    touch.BrakeValue = 0;
    // The throttle is read after the second merge, so the test leaves open whether it returns on
    // the first or the second.
    mScheme->MergeInputs(tick);
    mScheme->MergeInputs(tick);
    EXPECT_EQ(mScheme->Throttle, 1);
}

TEST_F(ControlSchemeTest, SteeringRampsAtLockAndReleaseRates) {
    const float dt = 1.0f / 120;
    // Right from the centre winds at the full-lock rate: 2 s to full lock, drift ramp 1 s.
    mScheme->TargetSteeringAngle = 1;
    // 120 steps make one second: half of the 2 s to full lock gives 0.5, while the 1 s drift ramp
    // has reached its end.
    for (int i = 0; i < 120; ++i)
        mScheme->PreTransformUpdateFixedUpdate(dt);
    EXPECT_NEAR(mScheme->SteeringTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(mScheme->DriftSteeringTime(), 1, 1e-4f);
    EXPECT_NEAR(mScheme->SteeringAngle, 0.5f, 1e-3f);

    // Counter-steering unwinds at the release rate first (0.5 in 0.5 s), then the lock rate.
    mScheme->TargetSteeringAngle = -1;
    for (int i = 0; i < 60; ++i)
        mScheme->PreTransformUpdateFixedUpdate(dt);
    EXPECT_NEAR(mScheme->SteeringTime(), 0, 1e-4f);
    // The drift ramp's release time is 0, so it jumps to the input.
    EXPECT_EQ(mScheme->DriftSteeringTime(), -1);

    // Letting go centres the drift ramp at once.
    mScheme->TargetSteeringAngle = 0;
    mScheme->PreTransformUpdateFixedUpdate(dt);
    EXPECT_EQ(mScheme->DriftSteeringTime(), 0);
}

TEST_F(ControlSchemeTest, LeftFromTheCentreStartsAtTheReleaseRate) {
    mScheme->TargetSteeringAngle = -1;
    mScheme->PreTransformUpdateFixedUpdate(0.1f);
    // A tenth of a second at the release rate gives -0.1; the lock rate would give -0.05.
    EXPECT_NEAR(mScheme->SteeringTime(), -0.1f, 1e-6f); // TimeToRelease 1 s, not TimeToFullLock 2 s
    EXPECT_EQ(mScheme->DriftSteeringTime(), -1);
    EXPECT_LT(mScheme->DriftSteeringAngle, -0.99f);
}

TEST_F(ControlSchemeTest, ZeroLockTimeJumpsAndNoSettingsDoesNothing) {
    // A lock time of zero means no ramp, so a single step takes the steering all the way to the
    // target.
    mSettings->TimeToFullLock = 0;
    mScheme->TargetSteeringAngle = 1;
    mScheme->PreTransformUpdateFixedUpdate(1.0f / 120);
    EXPECT_EQ(mScheme->SteeringTime(), 1);

    mSettings.reset();
    mScheme->TargetSteeringAngle = -1;
    mScheme->PreTransformUpdateFixedUpdate(1.0f / 120);
    // With the settings gone the step changes nothing: the steering stays at the 1 reached above
    // instead of turning towards -1.
    EXPECT_EQ(mScheme->SteeringTime(), 1);
}

TEST(JoystickInputBinding, KeysBeatTheStickAndTriggersNeedTheirDeadZone) {
    Engine::Input input;
    JoystickInputBinding binding(input);
    // 0.2 falls inside the stick's dead zone and reads as 0, while -0.6 below comes through
    // unscaled.
    input.SetGamepadAxis(Engine::GamepadAxis::LeftX, 0.2f);
    EXPECT_EQ(binding.Steering(), 0);
    input.SetGamepadAxis(Engine::GamepadAxis::LeftX, -0.6f);
    EXPECT_FLOAT_EQ(binding.Steering(), -0.6f);
    // The stick is still held left at -0.6, yet the key alone decides and gives full right.
    input.KeyDown(Engine::KeyCode::RightArrow);
    EXPECT_EQ(binding.Steering(), 1);

    // The trigger works as a switch: 0.4 gives nothing, and 0.7 gives full throttle rather than
    // 0.7.
    input.SetGamepadAxis(Engine::GamepadAxis::RightTrigger, 0.4f);
    EXPECT_EQ(binding.Throttle(), 0);
    input.SetGamepadAxis(Engine::GamepadAxis::RightTrigger, 0.7f);
    EXPECT_EQ(binding.Throttle(), 1);
    input.KeyDown(Engine::KeyCode::Space);
    EXPECT_EQ(binding.Brake(), 1);

    input.KeyDown(Engine::KeyCode::R);
    EXPECT_TRUE(binding.Restart());
    // The key is still held down here; a new frame is enough to end the restart.
    input.BeginFrame();
    EXPECT_FALSE(binding.Restart()) << "restart fires in the frame the key goes down only";
}

} // namespace
} // namespace Tandor
