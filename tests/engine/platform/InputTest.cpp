/*
 * Feeds Input hand-made events and checks what a game polling once per frame would see. BeginFrame
 * moves to the next frame: it ends the one-frame pressed and released states and drops fingers
 * that were lifted or cancelled. Events arrive either through direct calls such as KeyDown or as
 * SDL_Event structures given to HandleSdlEvent, and the same queries answer for both. The
 * structures are filled in by hand, so no window is needed.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <SDL.h>

using namespace Engine;

TEST(Input, KeysCountAsPressedOrReleasedForOneFrame) {
    Input input;
    input.BeginFrame();
    input.KeyDown(KeyCode::A);
    input.KeyDown(KeyCode::A); // a repeat is not a new press
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(input.AnyKeyDown());
    input.BeginFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
    input.KeyUp(KeyCode::A);
    // The press belongs to an earlier frame, so the release takes effect at once.
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_FALSE(input.AnyKey());
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::A));
    EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(99999))); // out of range is simply not held
}

TEST(Input, FingersGetSmallIdsAndPhasesAcrossFrames) {
    Input input;
    input.BeginFrame();
    input.FingerDown(900, {10, 10});
    input.FingerDown(901, {50, 50});
    ASSERT_EQ(input.TouchCount(), 2);
    // The ids 900 and 901 belong to the event source; Input hands out its own, counting from 0.
    EXPECT_EQ(input.GetTouch(0).FingerId, 0);
    EXPECT_EQ(input.GetTouch(1).FingerId, 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);

    input.BeginFrame();
    input.FingerMove(900, {15, 12});
    input.FingerUp(901, {50, 50});
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    // The movement since the last position: (15, 12) minus (10, 10) is (5, 2).
    EXPECT_EQ(input.GetTouch(0).DeltaPosition, Vector2(5, 2));
    // A lifted finger stays in the list until the next BeginFrame, so its Ended phase can still be
    // polled.
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Ended);

    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);
    input.FingerDown(902, {0, 0}); // the lifted finger's id is free again
    EXPECT_EQ(input.GetTouch(1).FingerId, 1);
    // A touch index past the end throws, whereas an unknown key merely reads as not held.
    EXPECT_THROW(input.GetTouch(5), std::out_of_range);
}

TEST(Input, TheMouseIsAFinger) {
    Input input;
    input.BeginFrame();
    input.MouseButtonDown(0, {100, 200});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(input.GetTouch(0).IsMouse);
    input.BeginFrame();
    input.MouseMove({110, 200});
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    input.MouseButtonUp(0, {110, 200});
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    input.MouseButtonDown(1, {0, 0}); // other buttons hold no finger
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, SdlEventsAreTranslated) {
    Input input;
    // The size is needed to convert positions: SDL counts y downward from the top, so y 100
    // becomes 500 - 100 = 400.
    input.SetScreenSize(1000, 500);
    input.BeginFrame();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    input.HandleSdlEvent(&e);
    e.key.keysym.sym = SDLK_LEFT;
    input.HandleSdlEvent(&e);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::LeftArrow));

    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 100;
    input.HandleSdlEvent(&e);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Position, Vector2(100, 400)); // y turned up

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    input.HandleSdlEvent(&e);
    ASSERT_EQ(input.TouchCount(), 2);
    // Finger events carry fractions of the screen: x is 0.5 * 1000 = 500, and y is (1 - 0.25) *
    // 500 = 375.
    EXPECT_EQ(input.GetTouch(1).Position, Vector2(500, 375));

    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32768;
    input.HandleSdlEvent(&e);
    // SDL reports up as negative, so the sign is turned. The result must be exactly 1, although
    // -32768 / 32767 lies slightly beyond -1.
    EXPECT_EQ(input.GetAxis(GamepadAxis::LeftY), 1.0f); // pushed up
    e.caxis.value = 1000;                               // inside the dead zone
    input.HandleSdlEvent(&e);
    EXPECT_EQ(input.GetAxis(GamepadAxis::LeftY), 0.0f);

    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.HandleSdlEvent(&e);
    EXPECT_TRUE(input.GetButtonDown(GamepadButton::A));

    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xC3\xA9");
    input.HandleSdlEvent(&e);
    // The two bytes are the UTF-8 form of one character and must arrive together.
    EXPECT_EQ(input.InputString(), "\xC3\xA9");

    // Losing focus lets go of everything held.
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleSdlEvent(&e);
    EXPECT_FALSE(input.AnyKey());
    // The key went down in this same frame, yet its release shows at once; losing focus does not
    // spread it over frames as a short tap would be.
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftArrow));
    // Canceled, not Ended, tells a finger that was taken away from one that was lifted. It too
    // stays listed until the next frame.
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Canceled);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

// A key pressed and released between two frames is seen held for one frame and released in the
// next, so whatever polls held keys (key fingers, the car) still gets the tap, in order.
TEST(Input, TapsShorterThanAFrameAreSpreadOverFrames) {
    Input input;
    input.BeginFrame();
    input.KeyDown(KeyCode::Alpha1);
    input.KeyUp(KeyCode::Alpha1);
    input.GamepadButtonDown(GamepadButton::A);
    input.GamepadButtonUp(GamepadButton::A);
    input.KeyDown(KeyCode::Space); // pressed in the same frame, released later: not held back
    EXPECT_TRUE(input.GetKey(KeyCode::Alpha1));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha1));
    // The release is held back while the press is still new, so a query never finds the key
    // pressed and released in the same frame.
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Alpha1));
    EXPECT_TRUE(input.GetButton(GamepadButton::A));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(KeyCode::Alpha1));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Alpha1));
    EXPECT_TRUE(input.GetButtonUp(GamepadButton::A));
    input.KeyUp(KeyCode::Space);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    input.BeginFrame();
    EXPECT_FALSE(input.AnyKey());
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Alpha1));

    // Two taps in one frame become two presses, one frame apart each.
    input.KeyDown(KeyCode::R);
    input.KeyUp(KeyCode::R);
    input.KeyDown(KeyCode::R);
    input.KeyUp(KeyCode::R);
    std::string seen;
    // Each frame is sampled before BeginFrame moves on, so the first sample is the frame of the
    // taps themselves. The four events then come out one per frame as D, U, D, U, and the fifth
    // frame has nothing left.
    for (int frame = 0; frame < 5; ++frame) {
        seen += input.GetKeyDown(KeyCode::R) ? 'D' : input.GetKeyUp(KeyCode::R) ? 'U' : '-';
        input.BeginFrame();
    }
    EXPECT_EQ(seen, "DUDU-");

    // Losing focus drops what is still waiting.
    input.KeyDown(KeyCode::R);
    input.KeyUp(KeyCode::R);
    input.ReleaseAll();
    // An event still waiting would surface here, so the checks come after this call.
    input.BeginFrame();
    EXPECT_FALSE(input.AnyKey());
    EXPECT_FALSE(input.AnyKeyDown());
}
