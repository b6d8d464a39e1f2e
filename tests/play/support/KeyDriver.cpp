/*
 * Turns the autopilot's graded steering, throttle and brake into four keys that are either up or
 * down. Each Step lets the pilot decide, then passes every amount through its own Modulator, which
 * spreads the pressed frames so that their share matches the amount. For and Racing build the same
 * driver through Make and differ in how they set up the pilot.
 */
#include "support/KeyDriver.h"

#include "engine/platform/Input.h"
#include "race/Player.h"
#include "race/hub/RaceComponents.h"
#include "race/vehicle/Vehicle.h"
#include "track/Track.h"

#include <cstdio>

namespace Tandor::Testing {

namespace {
// Hold, mDown and Describe use this order: left, right, throttle, brake.
constexpr Engine::KeyCode Keys[4] = {Engine::KeyCode::LeftArrow, Engine::KeyCode::RightArrow,
                                     Engine::KeyCode::UpArrow, Engine::KeyCode::Space};
}

std::unique_ptr<KeyDriver> KeyDriver::Make(RaceComponents& race) {
    Track* track = race.Track();
    Player* player = race.LocalPlayer();
    if (!track || !track->NavigationSpline || !player || !player->Vehicle) return nullptr;
    return std::unique_ptr<KeyDriver>(
        new KeyDriver(track->NavigationSpline->Spline, player->Vehicle->Controller()));
}

std::unique_ptr<KeyDriver> KeyDriver::For(RaceComponents& race) {
    std::unique_ptr<KeyDriver> driver = Make(race);
    if (driver) driver->mPilot.UseStyle(Tools::Autopilot::Styles::Careful);
    return driver;
}

std::unique_ptr<KeyDriver> KeyDriver::Racing(RaceComponents& race, int attempt) {
    std::unique_ptr<KeyDriver> driver = Make(race);
    if (!driver) return nullptr;
    // The drift zones are triggers anywhere in the track's scene.
    Engine::SceneObject* root = &race.Track()->GetSceneObject();
    while (root->Parent())
        root = root->Parent();
    driver->mPilot.DriftZones =
        Tools::Autopilot::FindDriftZones(*root, race.Track()->NavigationSpline->Spline);
    driver->mPilot.UseAttempt(attempt);
    driver->mPilot.UseStyle(Tools::Autopilot::Styles::Racing);
    return driver;
}

KeyDriver::KeyDriver(const Engine::Spline& line, const VehicleController& car) : mPilot(line, car) {}

KeyDriver::~KeyDriver() {
    Release();
}

// An amount of 0.25 presses one frame in four: the carry reaches 0.5, drops to −0.5 and climbs
// back. An amount of 1 presses every frame and 0 none. Amounts above 1 would pile up in the carry.
bool KeyDriver::Modulator::Next(float amount) {
    Carry += amount;
    if (Carry < 0.5f) return false;
    Carry -= 1;
    return true;
}

void KeyDriver::Hold(int key, bool down) {
    // Only changes are sent, so a key held over many frames gives a single KeyDown.
    if (mDown[key] == down) return;
    mDown[key] = down;
    if (down)
        Engine::Input::Main().KeyDown(Keys[key]);
    else
        Engine::Input::Main().KeyUp(Keys[key]);
}

void KeyDriver::Step() {
    // Drive comes first: the binding read below holds this frame's decision only after it.
    mPilot.Drive();
    const AIAgentInputBinding& want = mPilot.Binding;
    // The sign picks the key: −0.4 feeds 0.4 to the left and 0 to the right, which lets the right
    // key go at once.
    Hold(0, mLeft.Next(want.SteeringValue < 0 ? -want.SteeringValue : 0));
    Hold(1, mRight.Next(want.SteeringValue > 0 ? want.SteeringValue : 0));
    Hold(2, mThrottle.Next(want.ThrottleValue));
    Hold(3, mBrake.Next(want.BrakeValue));
}

// The modulators keep their carry, so a later Step goes on from the same fractions.
void KeyDriver::Release() {
    for (int key = 0; key < 4; ++key)
        Hold(key, false);
}

} // namespace Tandor::Testing

namespace Tandor::Testing {
std::string KeyDriver::Describe() const {
    const AIAgentInputBinding& want = mPilot.Binding;
    char text[160];
    std::snprintf(text, sizeof text, "steer %.2f throttle %.2f brake %.2f keys %d%d%d%d", want.SteeringValue,
                  want.ThrottleValue, want.BrakeValue, mDown[0], mDown[1], mDown[2], mDown[3]);
    return text;
}
} // namespace Tandor::Testing
