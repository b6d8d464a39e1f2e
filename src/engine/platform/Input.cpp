/*
 * Turns a stream of input events into state that stays readable for a whole frame: what is held,
 * what went down, what came up. HandleSdlEvent translates SDL's values and calls the same public
 * methods that other code may call directly. Keys and gamepad buttons pass through Change, which
 * applies at most one change per key and frame and queues the rest in mDeferred; BeginFrame
 * replays that queue. Fingers and the simulated mouse finger share mTouches, whose entries match
 * mFingers index by index. BeginFrame has to come before the frame's events, since it clears the
 * down and up flags.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace Engine {

namespace {

// Maps values outside the enum, negative ones included, to slot 0. KeyDown and KeyUp ignore that
// slot, so it stays false and a query for an unknown key reads as not pressed.
size_t KeyIndex(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(KeyCode::Count) ? i : 0;
}

KeyCode FromSdlKey(SDL_Keycode k) {
    // Letters and digits are cast straight over, which relies on KeyCode giving them their ASCII
    // values, such as 97 for 'a'.
    if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) return static_cast<KeyCode>(k);
    switch (k) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_QUOTE:
        return KeyCode::Quote;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_SEMICOLON:
        return KeyCode::Semicolon;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_LEFTBRACKET:
        return KeyCode::LeftBracket;
    case SDLK_BACKSLASH:
        return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET:
        return KeyCode::RightBracket;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    default:
        break;
    }
    // SDL numbers F1 to F12 consecutively, and KeyCode must do the same: SDLK_F3 lies 2 after
    // SDLK_F1 and so becomes F1 + 2.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

// SDL counts left 1, middle 2, right 3; the result indexes the three mouse bits as left 0, right
// 1, middle 2. Extra buttons give -1, which the caller drops.
int FromSdlMouseButton(uint8_t b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

bool FromSdlButton(uint8_t b, GamepadButton& out) {
    // Indexed by SDL's controller button number, so the order must follow SDL's: entry 0 is A,
    // entry 14 is DpadRight. Higher numbers return false and leave out unset.
    static constexpr GamepadButton map[] = {
        GamepadButton::A,
        GamepadButton::B,
        GamepadButton::X,
        GamepadButton::Y,
        GamepadButton::Back,
        GamepadButton::Guide,
        GamepadButton::Start,
        GamepadButton::LeftStick,
        GamepadButton::RightStick,
        GamepadButton::LeftShoulder,
        GamepadButton::RightShoulder,
        GamepadButton::DpadUp,
        GamepadButton::DpadDown,
        GamepadButton::DpadLeft,
        GamepadButton::DpadRight,
    };
    if (b >= std::size(map)) return false;
    out = map[b];
    return true;
}

} // namespace

Input::Input() {
    // Room for every finger a hand and the key fingers hold, so a press mid-race allocates nothing.
    mTouches.reserve(16);
    mFingers.reserve(16);
    mDeferred.reserve(16);
}

Input& Input::Main() {
    static Input input;
    return input;
}

void Input::BeginFrame() {
    mKeysDown.reset();
    mKeysUp.reset();
    mMouseDown.reset();
    mMouseUp.reset();
    mButtonsDown.reset();
    mButtonsUp.reset();
    mScroll = {};
    mText.clear();
    // Must follow the resets: replayed changes set this frame's down and up flags, and last
    // frame's flags would make a queued key look busy.
    ReplayDeferred();
    for (size_t i = 0; i < mTouches.size();) {
        TouchPhase p = mTouches[i].Phase;
        // A lifted or cancelled finger stays listed through the frame in which it ended, so
        // readers can see that phase. Both vectors lose the same index to stay parallel, and i
        // stays put because the next entry has moved into its place.
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            mTouches.erase(mTouches.begin() + static_cast<std::ptrdiff_t>(i));
            mFingers.erase(mFingers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        mTouches[i].Phase = TouchPhase::Stationary;
        mTouches[i].DeltaPosition = {};
        ++i;
    }
}

void Input::SetScreenSize(int width, int height) {
    mScreenWidth = std::max(width, 1);
    mScreenHeight = std::max(height, 1);
}

Vector2 Input::FromTopLeft(float x, float y) const {
    return {x, static_cast<float>(mScreenHeight) - y};
}

void Input::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_KEYDOWN:
        // Auto-repeats are dropped here: after ReleaseAll, a key still physically held would
        // otherwise count as pressed again.
        if (!e.key.repeat) KeyDown(FromSdlKey(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        KeyUp(FromSdlKey(e.key.keysym.sym));
        break;
    case SDL_TEXTINPUT:
        TextInput(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            MouseMove(FromTopLeft(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also reports touches as mouse events; those come in as fingers already.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = FromSdlMouseButton(e.button.button);
        if (b < 0) break;
        Vector2 p = FromTopLeft(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN)
            MouseButtonDown(b, p);
        else
            MouseButtonUp(b, p);
        break;
    }
    case SDL_MOUSEWHEEL:
        MouseScroll({e.wheel.preciseX, e.wheel.preciseY});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window: on 1280 by 720, (0.5, 0.25) is
        // (640, 180) from the top left and (640, 540) after the flip.
        Vector2 p = FromTopLeft(e.tfinger.x * static_cast<float>(mScreenWidth),
                                e.tfinger.y * static_cast<float>(mScreenHeight));
        if (e.type == SDL_FINGERDOWN)
            FingerDown(e.tfinger.fingerId, p);
        else if (e.type == SDL_FINGERMOTION)
            FingerMove(e.tfinger.fingerId, p);
        else
            FingerUp(e.tfinger.fingerId, p);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        SDL_GameControllerOpen(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which))
            SDL_GameControllerClose(c);
        // Queued gamepad changes are dropped before the release, or the next BeginFrame could
        // replay a press and leave the button held after the controller has gone. Keyboard entries
        // stay queued.
        std::erase_if(mDeferred, [](const Deferred& d) { return d.Gamepad; });
        for (size_t b = 0; b < ButtonCount; ++b)
            ApplyButton(b, false);
        mAxes.fill(0);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        GamepadButton b;
        if (!FromSdlButton(e.cbutton.button, b)) break;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            GamepadButtonDown(b);
        else
            GamepadButtonUp(b);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // SDL's range is -32768 to 32767, so the lowest value divides to just under -1 and is
        // raised to -1.
        float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            SetGamepadAxis(GamepadAxis::LeftX, v);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            SetGamepadAxis(GamepadAxis::LeftY, -v); // SDL's y points down
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            SetGamepadAxis(GamepadAxis::RightX, v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            SetGamepadAxis(GamepadAxis::RightY, -v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            SetGamepadAxis(GamepadAxis::LeftTrigger, v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            SetGamepadAxis(GamepadAxis::RightTrigger, v);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        break;
    default:
        break;
    }
}

void Input::ReplayDeferred() {
    // Each change waits for the frame after its key last changed; later changes of other keys
    // are not held up by it.
    size_t kept = 0;
    // Compacts the queue in place, keeping waiting entries in order. With an up and then a down
    // queued for one key, this frame applies the up, whose flag makes the key busy, so the down is
    // kept for the following frame.
    for (size_t n = 0; n < mDeferred.size(); ++n) {
        Deferred d = mDeferred[n];
        bool busy = d.Gamepad ? (mButtonsDown[d.Index] || mButtonsUp[d.Index])
                              : (mKeysDown[d.Index] || mKeysUp[d.Index]);
        for (size_t k = 0; k < kept && !busy; ++k)
            busy = mDeferred[k].Gamepad == d.Gamepad && mDeferred[k].Index == d.Index;
        if (busy) {
            mDeferred[kept++] = d;
            continue;
        }
        if (d.Gamepad)
            ApplyButton(d.Index, d.Down);
        else
            ApplyKey(d.Index, d.Down);
    }
    mDeferred.resize(kept);
}

void Input::ApplyKey(size_t i, bool down) {
    if (mKeys[i] == down) return;
    mKeys[i] = down;
    (down ? mKeysDown : mKeysUp)[i] = true;
}

void Input::ApplyButton(size_t i, bool down) {
    if (mButtons[i] == down) return;
    mButtons[i] = down;
    (down ? mButtonsDown : mButtonsUp)[i] = true;
}

// Decides whether a change happens now, waits or is dropped. For a tap within one frame, the down
// is applied and sets mKeysDown; the up finds that flag and is queued, and the next BeginFrame
// applies it.
void Input::Change(bool gamepad, size_t i, bool down) {
    auto last = std::find_if(mDeferred.rbegin(), mDeferred.rend(),
                             [&](const Deferred& d) { return d.Gamepad == gamepad && d.Index == i; });
    // With changes waiting, the newest one tells what state the key will end in, so the new change
    // is compared with that and not with the held bit. A change to the same state is a duplicate;
    // an opposite one joins the queue.
    if (last != mDeferred.rend()) {
        if (last->Down != down) mDeferred.push_back({static_cast<uint16_t>(i), gamepad, down});
        return;
    }
    bool held = gamepad ? mButtons[i] : mKeys[i];
    if (held == down) return; // a repeat, or a release of something not held
    bool changed = gamepad ? (mButtonsDown[i] || mButtonsUp[i]) : (mKeysDown[i] || mKeysUp[i]);
    if (changed) {
        mDeferred.push_back({static_cast<uint16_t>(i), gamepad, down});
        return;
    }
    if (gamepad)
        ApplyButton(i, down);
    else
        ApplyKey(i, down);
}

void Input::KeyDown(KeyCode key) {
    if (size_t i = KeyIndex(key); i != 0) Change(false, i, true);
}

void Input::KeyUp(KeyCode key) {
    if (size_t i = KeyIndex(key); i != 0) Change(false, i, false);
}

// Skips ended entries, so a source that lifts and presses again within a frame starts a new touch.
// The mouse flag is matched too, because the mouse and a real finger can both use source 0. The
// pointer holds until mTouches next grows or shrinks.
Touch* Input::FindTouch(int64_t source, bool mouse) {
    for (size_t i = 0; i < mFingers.size(); ++i)
        if (mFingers[i].Source == source && mFingers[i].Mouse == mouse &&
            mTouches[i].Phase != TouchPhase::Ended && mTouches[i].Phase != TouchPhase::Canceled)
            return &mTouches[i];
    return nullptr;
}

void Input::AddTouch(int64_t source, bool mouse, Vector2 position) {
    if (FindTouch(source, mouse)) return;
    // The smallest id not held by a finger still listed this frame.
    int id = 0;
    // Ids of ended touches count as taken until BeginFrame drops them: if finger 0 lifts and lands
    // again in one frame, the new touch gets id 1.
    while (std::any_of(mTouches.begin(), mTouches.end(), [id](const Touch& t) { return t.FingerId == id; }))
        ++id;
    Touch t;
    t.FingerId = id;
    t.Position = position;
    t.Phase = TouchPhase::Began;
    t.IsMouse = mouse;
    mTouches.push_back(t);
    mFingers.push_back({source, mouse});
}

void Input::MoveTouch(int64_t source, bool mouse, Vector2 position) {
    Touch* t = FindTouch(source, mouse);
    if (!t) return;
    // Several moves in a frame add up: going from x = 10 to 14 to 20 gives 4 + 6 = 10. BeginFrame
    // resets the sum.
    t->DeltaPosition += position - t->Position;
    t->Position = position;
    if (t->Phase == TouchPhase::Stationary) t->Phase = TouchPhase::Moved; // Began stays visible
}

void Input::EndTouch(int64_t source, bool mouse, Vector2 position, TouchPhase phase) {
    Touch* t = FindTouch(source, mouse);
    if (!t) return;
    t->DeltaPosition += position - t->Position;
    t->Position = position;
    t->Phase = phase;
}

void Input::FingerDown(int64_t finger, Vector2 position) {
    AddTouch(finger, false, position);
}

void Input::FingerMove(int64_t finger, Vector2 position) {
    MoveTouch(finger, false, position);
}

void Input::FingerUp(int64_t finger, Vector2 position) {
    EndTouch(finger, false, position, TouchPhase::Ended);
}

void Input::CancelFingers() {
    // Covers the mouse finger too. Touches that already ended keep Ended, so a completed tap is
    // not turned into a cancelled one.
    for (Touch& t : mTouches)
        if (t.Phase != TouchPhase::Ended) t.Phase = TouchPhase::Canceled;
}

void Input::MouseButtonDown(int button, Vector2 position) {
    if (button < 0 || button > 2) return;
    mMousePosition = position;
    // Mouse buttons bypass Change: a press and release within one frame set both flags at once,
    // while the held bit is already false again.
    if (!mMouse[button]) mMouseDown[button] = true;
    mMouse[button] = true;
    if (button == 0 && SimulateTouchWithMouse) AddTouch(0, true, position);
}

void Input::MouseButtonUp(int button, Vector2 position) {
    if (button < 0 || button > 2) return;
    mMousePosition = position;
    if (mMouse[button]) mMouseUp[button] = true;
    mMouse[button] = false;
    // Not tied to SimulateTouchWithMouse, so switching that off during a press still ends the
    // mouse finger; without one, EndTouch does nothing.
    if (button == 0) EndTouch(0, true, position, TouchPhase::Ended);
}

void Input::MouseMove(Vector2 position) {
    mMousePosition = position;
    if (mMouse[0]) MoveTouch(0, true, position);
}

void Input::MouseScroll(Vector2 delta) {
    mScroll += delta;
}

void Input::GamepadButtonDown(GamepadButton button) {
    if (auto i = static_cast<size_t>(button); i < ButtonCount) Change(true, i, true);
}

void Input::GamepadButtonUp(GamepadButton button) {
    if (auto i = static_cast<size_t>(button); i < ButtonCount) Change(true, i, false);
}

void Input::SetGamepadAxis(GamepadAxis axis, float value) {
    auto i = static_cast<size_t>(axis);
    // NaN has to be refused here because clamp would let it through.
    if (i >= mAxes.size() || std::isnan(value)) return;
    mAxes[i] = std::clamp(value, -1.0f, 1.0f);
}

void Input::TextInput(std::string_view utf8) {
    mText.append(utf8);
}

void Input::ReleaseAll() {
    // Let go at once: nothing waiting from before counts any more.
    mDeferred.clear();
    // ApplyKey is called directly rather than through Change, so a key pressed this very frame is
    // let go now, with both its down and up flags set. Slot 0 is skipped because no key uses it.
    for (size_t i = 1; i < KeyCount; ++i)
        ApplyKey(i, false);
    for (int b = 0; b < 3; ++b)
        if (mMouse[b]) {
            mMouse[b] = false;
            mMouseUp[b] = true;
        }
    for (size_t b = 0; b < ButtonCount; ++b)
        ApplyButton(b, false);
    mAxes.fill(0);
    CancelFingers();
}

bool Input::GetKey(KeyCode key) const {
    return mKeys[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) const {
    return mKeysDown[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) const {
    return mKeysUp[KeyIndex(key)];
}

bool Input::AnyKey() const {
    return mKeys.any() || mMouse.any() || mButtons.any();
}

bool Input::AnyKeyDown() const {
    return mKeysDown.any() || mMouseDown.any() || mButtonsDown.any();
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && mMouse[button];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && mMouseDown[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && mMouseUp[button];
}

bool Input::GetButton(GamepadButton button) const {
    auto i = static_cast<size_t>(button);
    return i < ButtonCount && mButtons[i];
}
bool Input::GetButtonDown(GamepadButton button) const {
    auto i = static_cast<size_t>(button);
    return i < ButtonCount && mButtonsDown[i];
}
bool Input::GetButtonUp(GamepadButton button) const {
    auto i = static_cast<size_t>(button);
    return i < ButtonCount && mButtonsUp[i];
}

float Input::GetAxis(GamepadAxis axis) const {
    auto i = static_cast<size_t>(axis);
    if (i >= mAxes.size()) return 0;
    float v = mAxes[i];
    // Values outside the dead zone are not rescaled: with 0.15, an input of 0.1 reads as 0 and 0.2
    // reads as 0.2.
    return std::fabs(v) < AxisDeadZone ? 0.0f : v;
}

} // namespace Engine
