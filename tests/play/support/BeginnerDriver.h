// A newcomer at the keyboard, for the play-throughs that ask whether a first lesson can be passed:
// it sees the road only as far as the chase camera shows it, acts a reaction time after it sees
// something, and presses the arrows in coarse taps, never in fine modulation. It leaves the
// speed to the car, as the first lesson says, and knows nothing of the track beyond the screen:
// no speed plan, no drift zones, no racing line.
#pragma once

#include <deque>
#include <memory>
#include <string>

namespace Engine {
class Spline;
}

namespace Tandor {
class RaceComponents;
class VehicleController;
} // namespace Tandor

namespace Tandor::Testing {

class BeginnerDriver {
public:
    /// Drives the hub's local car; null when the race has no car or line.
    static std::unique_ptr<BeginnerDriver> For(RaceComponents& race);
    ~BeginnerDriver();

    /// Looks, and presses what it decided a reaction time ago; call once before each frame.
    void Step();
    /// Lets every key go and forgets what it had decided, as a driver does when the game stops.
    void Release();
    /// What it sees and which keys are down, for a failure message.
    std::string Describe() const;

    float ReactionSeconds = 0.25f; ///< From seeing something to a key going down.
    float TapSeconds = 0.1f;       ///< A tap, and the pause between taps.
    float ViewMetres = 120;        ///< Road the screen shows ahead of the car.
    float AimSeconds = 1.0f;       ///< Where the eye rests: this far ahead at the speed driven.
    float DeadBandDegrees = 2.5f;  ///< How far off the aim may drift before a key goes down.
    float HoldDegrees = 8;         ///< Further off than this the key is held; nearer, it is tapped.
    /// Seconds ahead the eye extrapolates the aim's drift across the screen: a driver lets go
    /// as the car swings toward the road, before it points there.
    float LeadSeconds = 0.8f;
    float StuckSeconds = 2; ///< Standing still this long in a race, it presses R.

private:
    struct Keys {
        bool Left = false, Right = false, Restart = false;
        bool Tap = false; ///< A small correction: pressed every other tap, not held.
    };

    BeginnerDriver(const Engine::Spline& line, const VehicleController& car);
    Keys Look();
    void Hold(int key, bool down);

    const Engine::Spline* mLine;
    const VehicleController* mCar;
    double mPercent = -1; ///< Where along the line the car was last seen; −1 before the first look.
    float mAimError = 0;  ///< Degrees, right positive; as last seen.
    float mAimDrift = 0;  ///< Degrees a second the aim moves across the screen, smoothed.
    float mStill = 0;     ///< Seconds the car has stood still.
    std::deque<Keys> mPending;
    Keys mHeld;
    int mFrame = 0;
    bool mTapped = false; ///< The last tap slot pressed, so the next one lets go.
    bool mDown[3] = {};
};

} // namespace Tandor::Testing
