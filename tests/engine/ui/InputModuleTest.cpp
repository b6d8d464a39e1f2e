// Pointers through injected input: clicks, hits across layers and masks, drags that pass from a
// button to its scroll view, the module switched off, the back key, and keys that hold a finger.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/KeyFinger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace Engine::Testing {
namespace {

// Plays fingers, mouse, keys and gamepad buttons through the injected input and checks which
// element takes the press. Buttons made by MakeButton add to a counter owned by the test, so a
// click that was wrongly sent, doubled or lost shows up as a number. Input is queued first and
// acted on when a frame runs, and most checks therefore follow a Frame or a Tap. Button states are
// read while a finger is still down, to tell a press that was called off from one that is still
// held.
class Pointers : public UiTest {
protected:
    Button& MakeButton(SceneObject& parent, const char* name, float x, float y, int& clicks) {
        RectTransform& rect = Box(parent, name, x, y, 100, 40);
        Button& button = rect.GetSceneObject().AddComponent<Button>();
        // The counter is captured by reference, so it must stay alive for as long as the button
        // can be clicked.
        button.Clicked.Add([&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(Pointers, ATapClicksAndAReleaseElsewhereDoesNot) {
    SceneObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas, "Button", 100, 100, clicks);
    Frame();
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);

    mInput.FingerDown(1, {150, 120});
    Frame();
    EXPECT_EQ(button.State(), Selectable::States::Pressed);
    mInput.FingerMove(1, {400, 400}); // slid off: no longer shown pressed
    Frame();
    EXPECT_NE(button.State(), Selectable::States::Pressed);
    // Lifted away from the button, the finger makes no click: the count stays at the one from the
    // tap above.
    mInput.FingerUp(1, {400, 400});
    Frame();
    EXPECT_EQ(clicks, 1);

    // Down and up between two frames still counts.
    mInput.FingerDown(3, {150, 120});
    // No frame runs between down and up, so the module never sees this finger resting on the
    // button and must still deliver the whole click.
    mInput.FingerUp(3, {150, 120});
    Frame();
    EXPECT_EQ(clicks, 2);

    // The mouse is a finger; hovering without a button highlights.
    mInput.MouseMove({150, 120});
    Frame();
    EXPECT_EQ(button.State(), Selectable::States::Highlighted);
    mInput.MouseButtonDown(0, {150, 120});
    Frame();
    mInput.MouseButtonUp(0, {150, 120});
    Frame();
    EXPECT_EQ(clicks, 3);
}

TEST_F(Pointers, DisabledButtonsAndLockedGroupsTakeNoClick) {
    SceneObject& canvas = MakeCanvas();
    int disabledClicks = 0, groupClicks = 0;
    Button& disabled = MakeButton(canvas, "Disabled", 0, 0, disabledClicks);
    disabled.SetInteractable(false);
    RectTransform& panel = Box(canvas, "Panel", 200, 0, 300, 300, false);
    auto& group = panel.GetSceneObject().AddComponent<CanvasGroup>();
    group.Interactable = false;
    // The button itself stays interactable; only the group above it locks it. At x 0 in a panel
    // placed at 200, it spans 200..300 on screen.
    MakeButton(panel.GetSceneObject(), "Inside", 0, 0, groupClicks);
    Frame();
    Tap({50, 20});
    Tap({250, 20});
    EXPECT_EQ(disabledClicks, 0);
    EXPECT_EQ(groupClicks, 0);
    EXPECT_EQ(disabled.State(), Selectable::States::Disabled);

    // The same tap now counts, which shows that the earlier one missed because of the lock and not
    // because of its position.
    group.Interactable = true;
    Tap({250, 20});
    EXPECT_EQ(groupClicks, 1);
}

TEST_F(Pointers, TheTopLayerAndOnlyWhatAMaskShowsTakeHits) {
    SceneObject& low = MakeCanvas(0, "Low");
    SceneObject& high = MakeCanvas(5, "High");
    int lowClicks = 0, highClicks = 0, maskedClicks = 0;
    MakeButton(low, "Under", 0, 0, lowClicks);
    MakeButton(high, "Over", 0, 0, highClicks);
    Frame();
    Tap({50, 20});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    // The new order must hold for the very next tap, with no extra frame run to settle it.
    high.GetComponent<Canvas>()->SortOrder = -1;
    Tap({50, 20});
    EXPECT_EQ(lowClicks, 1);

    // A button that lies outside its clipping parent is not hit there; a hole in a group that
    // lets hits through passes them to what is below.
    RectTransform& window = Box(low, "Window", 300, 300, 100, 100, false);
    window.GetSceneObject().AddComponent<RectMask>();
    MakeButton(window.GetSceneObject(), "Masked", 50, 0, maskedClicks); // spans x 350..450
    Frame();
    // Both taps are within the button, but the window shows only x 300..400: 430 falls on the
    // hidden part and 370 on the visible one.
    Tap({430, 320});
    EXPECT_EQ(maskedClicks, 0);
    Tap({370, 320});
    EXPECT_EQ(maskedClicks, 1);
    // The upper canvas is put back on top first, so that a click reaching the low button can only
    // have passed through it.
    high.GetComponent<Canvas>()->SortOrder = 5;
    high.AddComponent<CanvasGroup>().BlocksRaycasts = false;
    Tap({50, 20});
    EXPECT_EQ(lowClicks, 2);

    // A hidden view: its canvas, nested in the low one, keeps drawing but its raycaster is off.
    RectTransform& view = Box(low, "View", 600, 0, 200, 200, false);
    view.GetSceneObject().AddComponent<Canvas>();
    auto& raycaster = view.GetSceneObject().AddComponent<GraphicRaycaster>();
    int viewClicks = 0;
    MakeButton(view.GetSceneObject(), "InView", 0, 0, viewClicks);
    // Only the raycaster is switched off. The canvas and the button stay active, so the tap at 650
    // is refused by the hit test alone and works again once the raycaster is back on.
    raycaster.SetEnabled(false);
    Frame();
    Tap({650, 20});
    EXPECT_EQ(viewClicks, 0);
    raycaster.SetEnabled(true);
    Tap({650, 20});
    EXPECT_EQ(viewClicks, 1);
}

TEST_F(Pointers, ADragThatStartsOnAButtonScrollsTheList) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& view = Box(canvas, "View", 0, 0, 200, 200);
    view.GetSceneObject().AddComponent<RectMask>();
    auto& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
    scroll.MovementType = ScrollRect::MovementTypes::Unrestricted;
    // With no bounds and no coasting the content moves exactly as far as the finger, so its
    // position can be checked to a thousandth.
    scroll.Inertia = false;
    RectTransform& content = Box(view.GetSceneObject(), "Content", 0, -400, 200, 600, false);
    int clicks = 0;
    // The content's lower edge is at -400, so a row placed 500 up in it starts at 100 on screen.
    Button& row = MakeButton(content.GetSceneObject(), "Row", 0, 500, clicks); // on screen at y 100..140
    scroll.Content = content;
    Frame();
    float before = content.AnchoredPosition.y;

    mInput.FingerDown(2, {50, 120});
    Frame();
    EXPECT_EQ(row.State(), Selectable::States::Pressed);
    mInput.FingerMove(2, {50, 125}); // under the threshold: still a press
    Frame();
    EXPECT_EQ(row.State(), Selectable::States::Pressed);
    EXPECT_FLOAT_EQ(content.AnchoredPosition.y, before);
    // Three moves take the finger from its first touch at 120 to 160. The content must follow by
    // all 40, so the distance covered before the drag threshold was passed is not lost.
    for (float y = 140; y <= 160; y += 10) {
        mInput.FingerMove(2, {50, y});
        Frame();
    }
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_NE(row.State(), Selectable::States::Pressed) << "the press is called off";
    EXPECT_NEAR(content.AnchoredPosition.y, before + 40, 1e-3f);
    mInput.FingerUp(2, {50, 160});
    Frame();
    // The row has moved up with the content to y 140..180, so the finger is lifted right over it.
    // No click comes because the drag took over the press, not because the finger left the button.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll.IsDragging());
}

TEST_F(Pointers, SwitchedOffTheModuleReleasesWhatItHeldAndSendsNothing) {
    SceneObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas, "Button", 0, 0, clicks);
    Frame();
    mInput.FingerDown(1, {50, 20});
    Frame();
    EXPECT_EQ(button.State(), Selectable::States::Pressed);
    UIInputModule& module = UISystem::Main().Input();
    module.Enabled = false;
    // The frame after switching off is what lets go of the held button; the finger itself is still
    // down.
    Frame();
    EXPECT_NE(button.State(), Selectable::States::Pressed);
    mInput.FingerUp(1, {50, 20});
    Frame();
    Tap({50, 20});
    EXPECT_EQ(clicks, 0);
    // Switching back on must not bring back the finger lifted meanwhile or the tap made while off,
    // so exactly one click is counted. It also leaves the shared module enabled.
    module.Enabled = true;
    Tap({50, 20});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, EscapeAndTheGamepadsBackButtonAreTheBackKey) {
    int backs = 0;
    // The module outlives this test while the handler refers to a local counter, so the id is kept
    // and the handler removed at the end.
    auto id = UISystem::Main().Input().BackPressed.Add([&] { ++backs; });
    mInput.KeyDown(KeyCode::Escape);
    Frames(3); // held, but pressed once
    mInput.KeyUp(KeyCode::Escape);
    mInput.GamepadButtonDown(GamepadButton::B);
    Frame();
    EXPECT_EQ(backs, 2);
    UISystem::Main().Input().BackPressed.Remove(id);
}

// KeyFinger turns held keys into a touch in the same Input the tests inject into, so its finger
// can be counted and located like a real one.
TEST_F(Pointers, HeldKeysHoldAFingerOnTheirElement) {
    SceneObject& canvas = MakeCanvas();
    int clicks = 0, lockedClicks = 0;
    Button& brake = MakeButton(canvas, "Brake", 600, 100, clicks);
    brake.GetSceneObject().AddComponent<KeyFinger>().Keys = {KeyCode::Space, KeyCode::DownArrow};
    brake.GetComponent<KeyFinger>()->Buttons = {GamepadButton::X};
    Button& locked = MakeButton(canvas, "Restart", 800, 100, lockedClicks);
    locked.GetSceneObject().AddComponent<KeyFinger>().Keys = {KeyCode::R};
    locked.SetInteractable(false);
    Frame();

    mInput.KeyDown(KeyCode::DownArrow);
    mInput.KeyDown(KeyCode::R);
    Frame();
    // This is an ASSERT because the lines below read touch 0, which must exist.
    ASSERT_EQ(mInput.TouchCount(), 1) << "the disabled button gets no finger";
    // The finger lands on the middle of the brake: 600 + 100 / 2 = 650 and 100 + 40 / 2 = 120.
    EXPECT_NEAR(mInput.GetTouch(0).Position.x, 650, 1e-3f);
    EXPECT_NEAR(mInput.GetTouch(0).Position.y, 120, 1e-3f);
    EXPECT_EQ(brake.State(), Selectable::States::Pressed);
    mInput.KeyDown(KeyCode::Space); // a second key of the same element changes nothing
    // Space goes down before the arrow comes up, so at least one key is held throughout and the
    // finger never lifts.
    mInput.KeyUp(KeyCode::DownArrow);
    Frames(2);
    EXPECT_EQ(mInput.TouchCount(), 1);
    mInput.KeyUp(KeyCode::Space);
    mInput.KeyUp(KeyCode::R);
    Frames(2);
    EXPECT_EQ(mInput.TouchCount(), 0);
    // Two keys were used, but they held a single finger, so the whole hold makes one click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lockedClicks, 0);

    // A tap quicker than a frame still clicks, once.
    mInput.KeyDown(KeyCode::Space);
    mInput.KeyUp(KeyCode::Space);
    // Several frames are run so that the short press can play out and its finger be gone before
    // the count is read.
    Frames(3);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(mInput.TouchCount(), 0);

    mInput.GamepadButtonDown(GamepadButton::X);
    Frame();
    EXPECT_EQ(brake.State(), Selectable::States::Pressed);
    mInput.CancelFingers(); // focus lost and back, the button still held
    Frames(2);
    ASSERT_EQ(mInput.TouchCount(), 1) << "the finger is put down again";
    EXPECT_EQ(brake.State(), Selectable::States::Pressed);
    brake.GetComponent<KeyFinger>()->SetEnabled(false); // lifts the finger it held
    Frame();
    EXPECT_EQ(mInput.TouchCount(), 0);
}

} // namespace
} // namespace Engine::Testing
