// A driver for the play-throughs that presses what a player on a keyboard presses: the autopilot
// decides how much to steer, throttle and brake, and this turns that into the arrow keys and Space
// held down and let go, which the race screen's touch buttons answer to.
#pragma once

#include "tools/Autopilot.h"

#include <memory>
#include <string>

namespace Tandor {
class RaceComponents;
}

namespace Tandor::Testing {

class KeyDriver {
public:
    /// Drives the hub's local car along its track's line; null when the race has no car or line.
    static std::unique_ptr<KeyDriver> For(RaceComponents& race);
    /// Races as the medal times were measured: drifting the track's drift zones, in one of the
    /// autopilot's variants (0 .. Tools::Autopilot::AttemptCount() − 1). The race screen's
    /// controls hold the throttle on, as they did for the measured runs.
    static std::unique_ptr<KeyDriver> Racing(RaceComponents& race, int attempt);
    ~KeyDriver();

    /// Decides and presses this frame's keys; call before each frame.
    void Step();
    /// Lets every key go.
    void Release();
    /// What the autopilot wants and which keys are down, for a failure message.
    std::string Describe() const;

private:
    KeyDriver(const Engine::Spline& line, const VehicleController& car);
    static std::unique_ptr<KeyDriver> Make(RaceComponents& race);
    /// Turns an amount 0..1 into a key held on as many frames out of each few.
    struct Modulator {
        float Carry = 0;
        bool Next(float amount);
    };
    void Hold(int key, bool down);

    Tools::Autopilot mPilot;
    Modulator mLeft, mRight, mThrottle, mBrake;
    bool mDown[4] = {};
};

} // namespace Tandor::Testing
