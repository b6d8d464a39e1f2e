/// Input set by code: a scripted driver presses the same four controls a player has.
#pragma once

#include "race/input/IInputBinding.h"

namespace Tandor {

class AIAgentInputBinding : public IInputBinding {
public:
    float SteeringValue = 0; ///< −1..1.
    float ThrottleValue = 0; ///< 0..1.
    float BrakeValue = 0;    ///< 0..1.

    bool AutoAccelerate() const override { return false; }
    float Steering() const override { return SteeringValue; }
    float Throttle() const override { return ThrottleValue; }
    float Brake() const override { return BrakeValue; }
    bool Restart() const override { return false; }
};

} // namespace Tandor
