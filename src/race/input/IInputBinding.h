/// One source of driver input (touch buttons, keys and gamepad, a scripted driver) that a car's
/// control scheme merges with the others.
#pragma once

namespace Tandor {

class IInputBinding {
public:
    virtual ~IInputBinding() = default;
    /// The binding holds the throttle on by itself.
    virtual bool AutoAccelerate() const = 0;
    virtual float Steering() const = 0; ///< −1 left .. +1 right.
    virtual float Throttle() const = 0; ///< 0..1.
    virtual float Brake() const = 0;    ///< 0..1.
    /// The restart control is held.
    virtual bool Restart() const = 0;
};

} // namespace Tandor
