/// The state of keys, fingers, the mouse, gamepads and typed text for the current frame. The
/// window's event pump feeds it SDL events; tests feed it through the same calls without SDL.
#pragma once

#include "engine/core/Vector.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Touch.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Input {
public:
    Input();

    /// The input of the program's window.
    static Input& Main();

    /// Starts a frame: what was pressed or released last frame no longer counts as this frame's,
    /// lifted fingers are dropped, others become stationary, typed text is cleared. Events that
    /// arrive after this call belong to the new frame.
    void BeginFrame();

    /// Takes one SDL_Event (passed as a pointer, so that callers need no SDL header).
    void HandleSdlEvent(const void* sdlEvent);
    /// Screen size in pixels, needed to turn SDL's top-left and normalised coordinates around.
    void SetScreenSize(int width, int height);

    // Injection: the calls SDL events turn into; tests use them directly.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// finger is the source's own id (any value); the Touch gets a small FingerId.
    void FingerDown(int64_t finger, Vector2 position);
    void FingerMove(int64_t finger, Vector2 position);
    void FingerUp(int64_t finger, Vector2 position);
    /// Drops every finger, as when the window loses focus.
    void CancelFingers();
    /// button: 0 left, 1 right, 2 middle. The left button also holds the mouse finger.
    void MouseButtonDown(int button, Vector2 position);
    void MouseButtonUp(int button, Vector2 position);
    void MouseMove(Vector2 position);
    void MouseScroll(Vector2 delta);
    void GamepadButtonDown(GamepadButton button);
    void GamepadButtonUp(GamepadButton button);
    /// value in [−1, 1] for sticks, [0, 1] for triggers; small values are read as 0 (dead zone).
    void SetGamepadAxis(GamepadAxis axis, float value);
    void TextInput(std::string_view utf8);
    /// Releases everything held (keys, buttons, fingers, axes), e.g. on focus loss.
    void ReleaseAll();

    bool GetKey(KeyCode key) const;     ///< Held now.
    bool GetKeyDown(KeyCode key) const; ///< Went down this frame.
    bool GetKeyUp(KeyCode key) const;   ///< Came up this frame.
    /// Any key, mouse button or gamepad button held / pressed this frame.
    bool AnyKey() const;
    bool AnyKeyDown() const;

    int TouchCount() const { return static_cast<int>(mTouches.size()); }
    /// Touches in the order their fingers went down. Throws std::out_of_range for a bad index.
    const Touch& GetTouch(int index) const { return mTouches.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return mTouches; }

    Vector2 MousePosition() const { return mMousePosition; } ///< Pixels, origin bottom left.
    Vector2 MouseScrollDelta() const { return mScroll; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    bool GetButton(GamepadButton button) const;
    bool GetButtonDown(GamepadButton button) const;
    bool GetButtonUp(GamepadButton button) const;
    float GetAxis(GamepadAxis axis) const;

    /// UTF-8 text typed this frame.
    const std::string& InputString() const { return mText; }

    /// When set (the default) the left mouse button acts as a finger.
    bool SimulateTouchWithMouse = true;
    float AxisDeadZone = 0.15f; ///< Axis magnitudes below this read as 0.

private:
    struct Finger {
        int64_t Source;
        bool Mouse;
    };
    Touch* FindTouch(int64_t source, bool mouse);
    void AddTouch(int64_t source, bool mouse, Vector2 position);
    void MoveTouch(int64_t source, bool mouse, Vector2 position);
    void EndTouch(int64_t source, bool mouse, Vector2 position, TouchPhase phase);
    Vector2 FromTopLeft(float x, float y) const;
    void ApplyKey(size_t index, bool down);
    void ApplyButton(size_t index, bool down);
    void Change(bool gamepad, size_t index, bool down);
    void ReplayDeferred();

    /// A key or gamepad button change held back for a later frame: a key that already changed
    /// this frame changes again only in the next, so a tap shorter than a frame is still seen
    /// held for one frame and then released, in the order it happened.
    struct Deferred {
        uint16_t Index;
        bool Gamepad;
        bool Down;
    };

    static constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);
    static constexpr size_t ButtonCount = static_cast<size_t>(GamepadButton::Count);
    std::bitset<KeyCount> mKeys, mKeysDown, mKeysUp;
    std::bitset<3> mMouse, mMouseDown, mMouseUp;
    std::bitset<ButtonCount> mButtons, mButtonsDown, mButtonsUp;
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> mAxes{};
    std::vector<Touch> mTouches;
    std::vector<Finger> mFingers; ///< Parallel to mTouches.
    std::vector<Deferred> mDeferred;
    Vector2 mMousePosition;
    Vector2 mScroll;
    std::string mText;
    int mScreenWidth = 1280; ///< Pixels.
    int mScreenHeight = 720; ///< Pixels.
};

} // namespace Engine
