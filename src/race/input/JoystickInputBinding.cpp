/*
 * Answers each query by polling the input object afresh, keeping no state between calls, and turns
 * keys, stick and triggers into the ranges the binding interface promises.
 */
#include "race/input/JoystickInputBinding.h"

#include "engine/platform/Input.h"

#include <cmath>

namespace Tandor {

using Engine::GamepadAxis;
using Engine::GamepadButton;
using Engine::KeyCode;

JoystickInputBinding::JoystickInputBinding() : mInput(&Engine::Input::Main()) {}

float JoystickInputBinding::Steering() const {
    if (mInput->GetKey(KeyCode::RightArrow)) return 1;
    if (mInput->GetKey(KeyCode::LeftArrow)) return -1;
    float x = mInput->GetAxis(GamepadAxis::LeftX);
    // The value is not rescaled: 0.2 gives 0, while 0.3 passes as 0.3.
    return std::fabs(x) > AxisDeadZone ? x : 0.0f;
}

float JoystickInputBinding::Throttle() const {
    // The trigger acts as a switch: 0.5 is still released, 0.6 gives full throttle.
    bool held =
        mInput->GetKey(KeyCode::UpArrow) || mInput->GetAxis(GamepadAxis::RightTrigger) > TriggerDeadZone;
    return held ? 1.0f : 0.0f;
}

float JoystickInputBinding::Brake() const {
    bool held = mInput->GetKey(KeyCode::Space) || mInput->GetKey(KeyCode::DownArrow) ||
                mInput->GetAxis(GamepadAxis::LeftTrigger) > TriggerDeadZone;
    return held ? 1.0f : 0.0f;
}

bool JoystickInputBinding::Restart() const {
    return mInput->GetKeyDown(KeyCode::R) || mInput->GetButtonDown(GamepadButton::X);
}

} // namespace Tandor
