/*
 * Puts simulated fingers on five touch buttons and checks what the input binding makes of them. A
 * test moves fingers through mInput, then Tick advances the clock and runs a frame in which the
 * buttons find out whether they are touched. The binding turns their states into steering,
 * throttle, brake and restart. A finger event therefore needs a Tick before its result is read.
 */
#include "engine/ui/UiFixture.h"
#include "race/touch/TouchButton.h"
#include "race/touch/TouchButtonsInputBinding.h"
#include "race/touch/UserTouchInputControlScheme.h"

using namespace Tandor;
using Engine::Vector2;

namespace {

/// Five buttons on a 1280 x 720 canvas, each a 100 unit square whose touch area is a child, as in
/// the race view: hiding the area leaves the button itself live.
class TouchButtons : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::SceneObject& canvas = MakeCanvas();
        auto& canvasRect = *canvas.GetComponent<Engine::RectTransform>();
        // Placed from the lower-left corner at the origin, the canvas has units equal to screen
        // coordinates, so a button's position can be used directly as a finger position.
        canvasRect.Place({0, 0}, {0, 0}, {1280, 720}, Vector2{0, 0});
        Engine::SceneObject& bindingObject = Engine::SceneObject::Create("Binding", &canvas);
        bindingObject.AddComponent<Engine::RectTransform>().Stretch();
        Left = &Make(bindingObject, "Left", 100);
        Right = &Make(bindingObject, "Right", 300);
        Brake = &Make(bindingObject, "Brake", 900);
        Accelerator = &Make(bindingObject, "Accelerator", 1100);
        Restart = &Make(bindingObject, "Restart", 500);
        Binding = &bindingObject.AddComponent<TouchButtonsInputBinding>();
        Binding->_steerLeftButton = *Left;
        Binding->_steerRightButton = *Right;
        Binding->_brakeButton = *Brake;
        Binding->_acceleratorButton = *Accelerator;
        Binding->_restartButton = *Restart;
        // The preset test moves just the left button and the accelerator, so these are the two
        // that get a container.
        Binding->_steerLeftButtonContainer = *Left->GetComponent<Engine::RectTransform>();
        Binding->_acceleratorButtonContainer = *Accelerator->GetComponent<Engine::RectTransform>();
        // The first frame runs with the references filled in, so the accelerator's area is already
        // hidden when a test body starts.
        Tick();
    }

    TouchButton& Make(Engine::SceneObject& parent, const char* name, float x) {
        Engine::RectTransform& rect = Box(parent, name, x, 100, 100, 100, false);
        auto& button = rect.GetSceneObject().AddComponent<TouchButton>();
        Engine::RectTransform& area = Box(rect.GetSceneObject(), "Area", 0, 0, 100, 100);
        button._touchArea = area;
        button._buttonImage = *area.GetSceneObject().GetComponent<Engine::UIImage>();
        return button;
    }

    /// One frame of 1/60 s: the buttons poll on each of its fixed ticks.
    void Tick() {
        mClock.Advance(1.0 / 60);
        Frame();
    }

    // The centre of a button made at x, since its sides are 100 and it starts at y 100: On(100) is
    // (150, 150).
    static Vector2 On(float x) { return {x + 50, 150}; }

    TouchButton *Left, *Right, *Brake, *Accelerator, *Restart;
    TouchButtonsInputBinding* Binding;
};

} // namespace

TEST_F(TouchButtons, BothSteeringButtonsHeldSteerLeftAndASlidingFingerLetsGoAtTheNextTick) {
    mInput.FingerDown(1, On(100));
    mInput.FingerDown(2, On(300));
    Tick();
    EXPECT_TRUE(Left->Pressed());
    EXPECT_TRUE(Right->Pressed());
    EXPECT_EQ(Binding->Steering(), -1);

    // The left finger slides out onto nothing; a second finger stays in the right button.
    mInput.FingerMove(1, {700, 600});
    Tick();
    EXPECT_FALSE(Left->Pressed());
    EXPECT_EQ(Binding->Steering(), 1);

    // The third finger lands before the second one lifts. The button stays pressed because it
    // looks for a finger in its area and does not follow the one that pressed it first.
    mInput.FingerDown(3, On(300) + Vector2{20, 20});
    mInput.FingerUp(2, On(300));
    Tick();
    EXPECT_TRUE(Right->Pressed());
    mInput.FingerUp(3, On(300));
    mInput.FingerUp(1, {700, 600});
    Tick();
    EXPECT_EQ(Binding->Steering(), 0);
}

TEST_F(TouchButtons, DisabledOrNonInteractiveButtonsNeverReadAsPressed) {
    Brake->SetDisabled(true, false);
    Restart->SetInteractable(false);
    mInput.FingerDown(1, On(900));
    mInput.FingerDown(2, On(500));
    Tick();
    EXPECT_EQ(Binding->Brake(), 0);
    EXPECT_FALSE(Binding->Restart());

    // The fingers have stayed down all along, so the buttons read as pressed at the next tick
    // without a new touch.
    Brake->SetDisabled(false, true);
    Restart->SetInteractable(true);
    Tick();
    EXPECT_EQ(Binding->Brake(), 1);
    EXPECT_TRUE(Binding->Restart());

    // A component switched off drops its press at once and reads released while off.
    Brake->DisableComponent();
    EXPECT_FALSE(Brake->Pressed());
    // The finger still rests on the button, so this tick would press it again if the component
    // were on.
    Tick();
    EXPECT_EQ(Binding->Brake(), 0);
}

TEST_F(TouchButtons, AutoAccelerateHidesTheAcceleratorAndHoldsTheThrottle) {
    // Auto-acceleration is on before a preset is applied, which gives full throttle with no finger
    // down.
    EXPECT_FALSE(Accelerator->_touchArea->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Binding->Throttle(), 1);
    EXPECT_TRUE(Binding->AutoAccelerate());

    UserTouchInputControlScheme layout;
    layout.AutoAccelerate = false;
    layout.Left = {-600, -300, 180, 140};
    layout.Accelerator = {450, -320, 120, 200};
    Binding->SetFromPreset(layout);
    EXPECT_TRUE(Accelerator->_touchArea->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Binding->Throttle(), 0);
    Tick();

    // The layout's rectangle is the container's lower-left corner from the parent's centre.
    const auto& left = *Left->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(left.ScreenRect().X, 640 - 600);
    EXPECT_EQ(left.ScreenRect().Y, 360 - 300);
    EXPECT_EQ(left.ScreenRect().Width, 180);
    EXPECT_EQ(left.ScreenRect().Height, 140);
    // The accelerator's corner is at (640 + 450, 360 - 320) = (1090, 40). Adding half of its 120
    // by 200 size puts the finger on its centre, (1150, 140).
    mInput.FingerDown(1, {640 + 450 + 60, 360 - 320 + 100});
    Tick();
    EXPECT_EQ(Binding->Throttle(), 1);

    layout.AutoAccelerate = true;
    Binding->SetFromPreset(layout);
    Tick();
    // The finger is still down where the accelerator was, but a hidden area no longer takes it.
    // The throttle of 1 now comes from auto-acceleration alone.
    EXPECT_FALSE(Accelerator->Pressed());
    EXPECT_EQ(Binding->Throttle(), 1);
}

TEST_F(TouchButtons, PressedImageFadesUpAndBackWithoutJumping) {
    // This is the released alpha, which the fade starts from and has to come back to at the end.
    Left->_buttonImage->TintColor.a = 0.2f;
    mInput.FingerDown(1, On(100));
    float previous = 0.2f;
    for (int i = 0; i < 30; ++i) {
        Tick();
        float alpha = Left->_buttonImage->TintColor.a;
        // Comparing with the frame before catches a dip at the start of the fade, which a check of
        // the end value alone would miss.
        EXPECT_GE(alpha, previous);
        EXPECT_LT(alpha, 1.0001f);
        previous = alpha;
    }
    // Thirty frames are half a second, by which time the fade up is all but complete.
    EXPECT_GT(previous, 0.95f);
    mInput.FingerUp(1, On(100));
    for (int i = 0; i < 60; ++i)
        Tick();
    EXPECT_NEAR(Left->_buttonImage->TintColor.a, 0.2f, 0.01f);
}

TEST_F(TouchButtons, FollowingImageStaysInsideItsBounds) {
    Engine::RectTransform& bounds = Box(Left->GetSceneObject(), "Bounds", 0, 0, 100, 100, false);
    Engine::RectTransform& image = Box(Left->GetSceneObject(), "Image", 25, 25, 50, 50);
    Tick();
    Left->_moveToTouchPosition = true;
    Left->_imageContainer = image;
    Left->_repositionBounds = bounds;
    mInput.FingerDown(1, {198, 198}); // the area's top-right corner
    Tick();
    Tick();
    // Centred on the finger, the 50 unit image would reach 198 + 25 = 223. The bounds end at 200,
    // so it is held back there, with a small margin for rounding.
    EXPECT_LE(image.ScreenRect().XMax(), 200.01f);
    EXPECT_LE(image.ScreenRect().YMax(), 200.01f);
    // The image started at 100 + 25 = 125, so a larger X shows that it did move towards the
    // finger.
    EXPECT_GT(image.ScreenRect().X, 125);
}
