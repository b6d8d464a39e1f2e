// Sliders, toggles, scroll views and text fields played through injected input.
#include "UiFixture.h"

#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

namespace Engine::Testing {
namespace {

using Controls = UiTest;

// Builds each control from bare boxes under a canvas, wires its parts by hand, runs a frame and
// then plays taps, drags, wheel steps and typing through the injected input. Results are read both
// from the control's value and from the parts it moves, such as a fill's anchor or a label's text.
// Time passes only as frames are run, so checks on motion depend on how many frames come before
// them. The scrolling tests share one fixture with a view, its content and a scrollbar.
TEST_F(Controls, SliderFollowsPressAndDragWithinItsRange) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& rect = Box(canvas, "Slider", 100, 100, 200, 20);
    Slider& slider = rect.GetSceneObject().AddComponent<Slider>();
    slider.MinValue = 0;
    slider.MaxValue = 10;
    slider.WholeNumbers = true;
    RectTransform& fill = Box(rect.GetSceneObject(), "Fill", 0, 0, 0, 20, false);
    // The fill has no width of its own: the slider stretches it by moving its right anchor, which
    // reads 1 when the value is at the maximum.
    slider.FillRect = fill;
    std::vector<float> heard;
    slider.ValueChanged.Add([&](float v) { heard.push_back(v); });
    Frame();

    Tap({150, 110}); // a quarter along: 2.5, rounded half to even
    EXPECT_EQ(slider.Value(), 2);
    // The second argument is an offset, so the finger ends at x 550, well beyond the slider's
    // right edge at 300, and the value stops at 10.
    Drag({150, 110}, {400, 0}); // far past the end
    EXPECT_EQ(slider.Value(), 10);
    // Only the first and last values are checked, since the steps heard between them depend on how
    // the drag is split into frames.
    EXPECT_EQ(heard.front(), 2);
    EXPECT_EQ(heard.back(), 10);
    EXPECT_FLOAT_EQ(fill.AnchorMax.x, 1);
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(slider.Value(), 0) << "NaN reads as the minimum";

    slider.SetInteractable(false);
    // On a live slider this tap would give 190 / 200 * 10 = 9.5, rounded to 10, so a value still
    // at 0 shows that the tap was refused.
    Tap({290, 110});
    EXPECT_EQ(slider.Value(), 0);
}

TEST_F(Controls, ToggleFlipsOnClickAndItsKnobSlidesAcross) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& rect = Box(canvas, "Toggle", 0, 0, 60, 30);
    Toggle& toggle = rect.GetSceneObject().AddComponent<Toggle>();
    RectTransform& knob = Box(rect.GetSceneObject(), "Knob", 0, 0, 20, 20);
    toggle.Knob = knob;
    toggle.Track = rect.GetSceneObject().GetComponent<UIImage>();
    toggle.OnColor = Color::Green();
    toggle.OffColor = Color::Red();
    int changes = 0;
    toggle.ValueChanged.Add([&](bool) { ++changes; });
    Frame();
    EXPECT_FLOAT_EQ(knob.AnchorMin.x, 0);

    Tap({30, 15});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_LT(knob.AnchorMin.x, 1) << "still on its way";
    Frames(12); // 0.2 s at 60 frames a second
    EXPECT_FLOAT_EQ(knob.AnchorMin.x, 1);
    EXPECT_EQ(toggle.Track->TintColor, Color::Green());
    // The second argument switches off the notification, so the count stays at the one change made
    // by the tap.
    toggle.SetIsOn(false, false);
    EXPECT_EQ(changes, 1) << "a quiet set tells nobody";
}

// A 200-high view over content 1000 high, which leaves 800 units to scroll. The bar stands beside
// the view, outside its mask, and is linked to the scroll view in SetUp; the closing frame settles
// the layout before a test reads it.
class Scrolling : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& canvas = MakeCanvas();
        mView = &Box(canvas, "View", 0, 0, 200, 200);
        mView->GetSceneObject().AddComponent<RectMask>();
        mScroll = &mView->GetSceneObject().AddComponent<ScrollRect>();
        mContent = &Box(mView->GetSceneObject(), "Content", 0, 0, 200, 1000, false);
        mContent->Place({0, 1}, {0, 0}, {200, 1000}, Vector2{0, 1}); // hangs from the top
        mScroll->Content = *mContent;
        RectTransform& bar = Box(canvas, "Bar", 210, 0, 10, 200);
        mBar = &bar.GetSceneObject().AddComponent<Scrollbar>();
        mBar->HandleRect = Box(bar.GetSceneObject(), "Handle", 0, 0, 10, 10);
        mScroll->VerticalScrollbar = *mBar;
        Frame();
    }
    float Top() const { return mContent->AnchoredPosition.y; } ///< 0 at the top, 800 at the bottom.

    // These point at objects in the scene and do not own them. GoogleTest makes a new fixture for
    // each test, so SetUp fills them afresh.
    RectTransform* mView = nullptr;
    RectTransform* mContent = nullptr;
    ScrollRect* mScroll = nullptr;
    Scrollbar* mBar = nullptr;
};

TEST_F(Scrolling, WheelScrollsAndTheScrollbarFollows) {
    EXPECT_FLOAT_EQ(mScroll->VerticalNormalizedPosition(), 1) << "starts at the top";
    mInput.MouseMove({100, 100});
    mInput.MouseScroll({0, -2}); // towards the user: further down the list
    Frame();
    EXPECT_FLOAT_EQ(Top(), 2 * mScroll->ScrollSensitivity);
    Frame();
    EXPECT_NEAR(mBar->Size(), 0.2f, 1e-5f);
    // The 80 is two wheel steps at a sensitivity of 40, so this line depends on the default
    // ScrollSensitivity. The value runs from 1 at the top to 0 at the bottom: 1 - 80 / 800 = 0.9.
    EXPECT_NEAR(mBar->Value(), 1 - 80.f / 800, 1e-4f);

    // No frame is run from here on: setting the bar or the normalized position must move the
    // content at once. Halfway is 800 * (1 - 0.5) = 400.
    mBar->SetValue(0); // the bar dragged to the bottom
    EXPECT_NEAR(Top(), 800, 1e-3f);
    mScroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Top(), 400, 1e-3f);
}

TEST_F(Scrolling, AFlickCoastsAndSlowsWhileAnOverPullSpringsBack) {
    // Flick upwards 150 pixels over three frames and let go: the list keeps going.
    Drag({100, 50}, {0, 150}, 3);
    float released = Top();
    EXPECT_GT(mScroll->Velocity.y, 0);
    Frames(10);
    float coasted = Top();
    EXPECT_GT(coasted, released);
    float speed = mScroll->Velocity.y;
    Frames(10);
    EXPECT_LT(mScroll->Velocity.y, speed);
    Frames(600);
    // An exact zero is wanted after the ten seconds of frames, so the slowing must come to a full
    // stop and not just shrink towards one.
    EXPECT_EQ(mScroll->Velocity.y, 0);
    EXPECT_LE(Top(), 800.01f) << "never left past the end";

    // Pulled down past the top, it gives less than the finger moved, then returns.
    mScroll->SetVerticalNormalizedPosition(1);
    Frame();
    // The last argument keeps the finger down, so the stretched position can be read before finger
    // 2 is lifted below.
    Drag({100, 150}, {0, -100}, 4, false);
    EXPECT_LT(Top(), 0);
    EXPECT_GT(Top(), -100);
    mInput.FingerUp(2, {100, 50});
    Frames(120);
    EXPECT_NEAR(Top(), 0, 0.05f);
}

TEST_F(Scrolling, ClampedContentNeverLeavesTheView) {
    mScroll->MovementType = ScrollRect::MovementTypes::Clamped;
    Drag({100, 150}, {0, -100});
    EXPECT_FLOAT_EQ(Top(), 0);
    mInput.MouseMove({100, 100});
    // A hundred wheel steps ask for far more than the 800 units there are, and the content must
    // stop exactly at the end.
    mInput.MouseScroll({0, -100});
    Frame();
    EXPECT_FLOAT_EQ(Top(), 800);
}

TEST_F(Controls, TextFieldTakesTypingLiterallyUpToItsLimit) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& rect = Box(canvas, "Field", 0, 0, 300, 40);
    InputField& field = rect.GetSceneObject().AddComponent<InputField>();
    RectTransform& text = Box(rect.GetSceneObject(), "Text", 0, 0, 300, 40, false);
    Label& label = text.GetSceneObject().AddComponent<Label>();
    // The label covers the whole field, so it is kept out of hit testing and the tap lands on the
    // field itself.
    label.RaycastTarget = false;
    field.TextLabel = label;
    field.CharacterLimit = 8;
    field.CaretBlinkSeconds = 0; // caret always shown
    std::u16string ended;
    // The text arrives as a view, so it is copied into a string that can still be read after the
    // call.
    field.EditEnded.Add([&](std::u16string_view t) { ended = t; });
    Frame();

    mInput.TextInput("x"); // not editing yet: ignored
    Frame();
    EXPECT_TRUE(field.Text().empty());
    Tap({10, 10});
    EXPECT_TRUE(field.IsEditing());
    mInput.TextInput("<b>\xF0\x9F\x8F\x81"); // a tag and a chequered flag (two UTF-16 units)
    Frame();
    EXPECT_EQ(field.Text(), u"<b>\U0001F3C1");
    EXPECT_EQ(label.Text(), u"<b>\U0001F3C1|");
    EXPECT_FALSE(label.RichText) << "typed tags are shown as typed";
    mInput.KeyDown(KeyCode::Backspace);
    Frame();
    mInput.KeyUp(KeyCode::Backspace);
    EXPECT_EQ(field.Text(), u"<b>") << "the pair goes as one";
    mInput.TextInput("12345678");
    Frame();
    // The limit counts UTF-16 units: three are taken by the tag, so five of the eight digits fit
    // and the rest are dropped.
    EXPECT_EQ(field.Text(), u"<b>12345");
    mInput.KeyDown(KeyCode::Return);
    Frame();
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(ended, u"<b>12345");
    // Ending the edit also takes the caret mark off the label, which showed it after the text
    // while typing.
    EXPECT_EQ(label.Text(), u"<b>12345");
}

} // namespace
} // namespace Engine::Testing
