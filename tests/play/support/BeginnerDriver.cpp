/*
 * Steers a car by pressing arrow keys on the shared input, judging the road as a person would.
 * Each Step takes one Look, queues it, and acts on the look that is a reaction time old, so the
 * keys lag behind the car. The decision in force changes only at tap boundaries, and Hold passes
 * it on as key events. The keys are global state, so the destructor lets them go for whoever uses
 * the input next.
 */
#include "support/BeginnerDriver.h"

#include "engine/core/Mathf.h"
#include "engine/core/Spline.h"
#include "engine/platform/Input.h"
#include "engine/scene/Transform.h"
#include "race/Player.h"
#include "race/hub/RaceComponents.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "track/SplineComponent.h"
#include "track/Track.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tandor::Testing {

using Engine::Vector3;

namespace {
// Step, Hold and mDown share these indices: 0 left, 1 right, 2 restart.
constexpr Engine::KeyCode kKeys[3] = {Engine::KeyCode::LeftArrow, Engine::KeyCode::RightArrow,
                                      Engine::KeyCode::R};
constexpr float kFramesPerSecond = 60; ///< The play-throughs' frame rate.
constexpr float kDegrees = 57.29578f;
} // namespace

std::unique_ptr<BeginnerDriver> BeginnerDriver::For(RaceComponents& race) {
    Track* track = race.Track();
    Player* player = race.LocalPlayer();
    if (!track || !track->NavigationSpline || !player || !player->Vehicle) return nullptr;
    return std::unique_ptr<BeginnerDriver>(
        new BeginnerDriver(track->NavigationSpline->Spline, player->Vehicle->Controller()));
}

// Only the addresses are kept, so the line and the car must outlive every Step and Describe.
BeginnerDriver::BeginnerDriver(const Engine::Spline& line, const VehicleController& car)
    : mLine(&line), mCar(&car) {}

BeginnerDriver::~BeginnerDriver() {
    Release();
}

BeginnerDriver::Keys BeginnerDriver::Look() {
    const Engine::Transform& transform = mCar->GetTransform();
    const Vector3 position = transform.Position();
    // The first look finds the car anywhere on the line (a track may hold several routes in a
    // row); after that only near where it was, as the eye follows the road.
    const bool first = mPercent < 0;
    const double from = first ? 0.0 : std::max(0.0, mPercent - 0.02);
    const double to = first ? 1.0 : std::min(1.0, mPercent + 0.05);
    const Engine::SplineSample here = mLine->Project(position, from, to);
    // Progress never goes back, so a car that slides backwards leaves the search window where it
    // was.
    mPercent = std::max(mPercent, here.Percent);
    const float speed = std::fabs(mCar->Speed);

    // The eye rests on the middle of the road a moment ahead; the keys chase it.
    const float aimMetres = Engine::Mathf::Clamp(AimSeconds * speed, 20.0f, ViewMetres);
    const Engine::SplineSample aim = mLine->Evaluate(mLine->Travel(here.Percent, aimMetres));
    const Vector3 toAim = aim.Position - position;
    // The floor of 0.1 treats a point beside or behind the car as just ahead of it, so the angle
    // stays within 90 degrees either way.
    const float error = std::atan2(Vector3::Dot(toAim, transform.Right()),
                                   std::fmax(Vector3::Dot(toAim, transform.Forward()), 0.1f)) *
                        kDegrees;
    constexpr float kFrame = 1 / kFramesPerSecond;
    // Moves a fifth of the way to the newest rate: from 4 to 5 degrees in one frame is 60 a
    // second, which lifts a drift of 0 to 12. It needs the previous error, so it comes before
    // mAimError is replaced.
    if (!first) mAimDrift += ((error - mAimError) / kFrame - mAimDrift) * 0.2f;
    mAimError = error;
    // An error of 6 drifting at −10 a second is seen as −2 with the default lead, inside the dead
    // band, so no key is pressed.
    const float seen = error + mAimDrift * LeadSeconds;
    Keys keys;
    keys.Right = seen > DeadBandDegrees;
    keys.Left = seen < -DeadBandDegrees;
    keys.Tap = std::fabs(seen) < HoldDegrees;
    // Stuck against a wall: the restart key the screen shows.
    mStill = speed < 1.5f ? mStill + kFrame : 0.0f;
    keys.Restart = mStill > StuckSeconds;
    if (keys.Restart) mStill = 0;
    return keys;
}

void BeginnerDriver::Hold(int key, bool down) {
    if (mDown[key] == down) return;
    mDown[key] = down;
    if (down)
        Engine::Input::Main().KeyDown(kKeys[key]);
    else
        Engine::Input::Main().KeyUp(kKeys[key]);
}

void BeginnerDriver::Step() {
    mPending.push_back(Look());
    // The defaults give 15 frames: the first 15 Steps press nothing, and the 16th acts on the
    // first look.
    const auto reaction = static_cast<size_t>(std::lround(ReactionSeconds * kFramesPerSecond));
    if (mPending.size() <= reaction) return;
    const Keys decided = mPending.front();
    mPending.pop_front();
    // Keys change only every tap: a newcomer's fingers are no finer than that.
    const int tap = std::max(1, static_cast<int>(std::lround(TapSeconds * kFramesPerSecond)));
    if (mFrame++ % tap == 0) {
        mHeld = decided;
        // A steady small correction alternates: one slot pressed, the next let go. A large one
        // clears mTapped, so its key stays down from slot to slot.
        if (decided.Tap && mTapped) mHeld.Left = mHeld.Right = false;
        mTapped = (mHeld.Left || mHeld.Right) && decided.Tap;
    }
    Hold(0, mHeld.Left);
    Hold(1, mHeld.Right);
    Hold(2, mHeld.Restart);
}

void BeginnerDriver::Release() {
    for (int key = 0; key < 3; ++key)
        Hold(key, false);
    // With the queue empty, the reaction delay runs in full again before the next key.
    mPending.clear();
    mHeld = {};
    mFrame = 0;
    mTapped = false;
}

std::string BeginnerDriver::Describe() const {
    char text[160];
    std::snprintf(text, sizeof text,
                  "at %.3f of the line, %.0f km/h, aim %+.1f deg moving %+.0f/s, lock %+.2f%s, keys L%d R%d",
                  mPercent, std::fabs(mCar->Speed) * 3.6f, mAimError, mAimDrift, mCar->SteeringAngle,
                  mCar->Drifting ? " drifting" : "", mDown[0], mDown[1]);
    return text;
}

} // namespace Tandor::Testing
