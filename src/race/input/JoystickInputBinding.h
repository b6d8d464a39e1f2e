/// Driver input from the keyboard's arrows, space and R, and from a gamepad's left stick and
/// triggers.
#pragma once

#include "race/input/IInputBinding.h"

namespace Engine {
class Input;
}

namespace Tandor {

class JoystickInputBinding : public IInputBinding {
public:
    float TriggerDeadZone = 0.5f; ///< 0..1 of trigger travel that counts as released.
    float AxisDeadZone = 0.25f;   ///< Stick magnitude that counts as centred.

    /// Reads the program's window input.
    JoystickInputBinding();
    explicit JoystickInputBinding(const Engine::Input& input) : mInput(&input) {}

    bool AutoAccelerate() const override { return false; }
    /// Keys win over the stick: right, then left, then the stick outside its dead zone.
    float Steering() const override;
    float Throttle() const override;
    float Brake() const override;
    /// True in the frame R or the gamepad's X (square) button goes down.
    bool Restart() const override;

private:
    const Engine::Input* mInput;
};

} // namespace Tandor
