// Minutes of a restless thumb on real tracks: random left, right, brake and throttle held for
// random spans, restarting as the race screen would after each finish or when the grace time off
// the track runs out. Whatever the buttons do, the car stays a number, stays in the world, does
// not stay on its roof, and a car the mashing leaves standing can always be driven away.
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "tools/DriveSession.h"

#include "engine/core/Random.h"
#include "engine/core/Spline.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Tandor::Tools {
namespace {

using Engine::Vector3;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct Mashing {
    int Restarts = 0, Finishes = 0, Stops = 0;
    float LongestUpsideDown = 0; ///< Seconds in a row with the car's up below the horizon.
    float LeastEscape = 1e9f;    ///< Metres the car got from a standstill when a driver tried.
};

/// Drives `minutes` of seeded random buttons on one track; stops at the first broken number.
/// Whenever the mashing leaves the car standing for three seconds, a driver takes over as a player
/// would: backs off for a second and a half and drives off for two, turning the nose toward the
/// way the road runs, and the distance that gets is kept.
Mashing Mash(const std::string& track, std::uint64_t seed, float minutes) {
    Mashing result;
    std::string error;
    std::unique_ptr<DriveSession> session = DriveSession::Open(track, error);
    EXPECT_TRUE(session) << error;
    if (!session) return result;
    session->StartRace("Mash", "");
    session->UseAutopilot = false;
    VehicleController& car = session->Controller();
    const RaceBehaviour& rules = session->Behaviour();
    const Engine::Transform& transform = session->Car().GetTransform();
    AIAgentInputBinding& buttons = session->Binding();

    const float dt = Engine::Time::FixedDeltaTime();
    const int rate = Engine::Time::FixedStepRate;
    const int steps = static_cast<int>(minutes * 60 * rate);
    const int backOff = rate * 3 / 2, driveOut = 2 * rate;
    Engine::Random random(seed);
    int hold = 0, stillSteps = 0, upsideDownSteps = 0;
    int escape = -1;   ///< Steps into the driver's escape; negative while mashing.
    float escaped = 0; ///< Metres driven since the escape began.
    Vector3 last = transform.Position();
    auto restart = [&] {
        session->ResetToGrid();
        last = transform.Position();
        stillSteps = upsideDownSteps = 0;
        escape = -1;
    };
    for (int step = 0; step < steps; ++step) {
        if (escape >= 0) {
            // Nose round toward the way the road runs, as in a three-point turn: the wheel one way
            // while backing, the other way driving off.
            const bool backing = escape < backOff;
            const Vector3 along = session->Line().Evaluate(car.TrackPercent).Direction;
            const float error = Vector3::Dot(transform.Up(), Vector3::Cross(transform.Forward(), along));
            const float turn = std::fabs(error) > 0.2f || Vector3::Dot(transform.Forward(), along) < 0
                                   ? (error >= 0 ? 1.0f : -1.0f)
                                   : (car.NormalizedTrackOffset > 0 ? -1.0f : 1.0f);
            buttons.SteeringValue = backing ? -turn : turn;
            buttons.ThrottleValue = backing ? 0.0f : 1.0f;
            buttons.BrakeValue = backing ? 1.0f : 0.0f;
        } else if (--hold <= 0) {
            hold = random.Range(10, 120);
            buttons.SteeringValue = static_cast<float>(random.Range(-1, 2));
            buttons.ThrottleValue = random.Value01() < 0.8f ? 1.0f : 0.0f;
            buttons.BrakeValue = random.Value01() < 0.15f ? 1.0f : 0.0f;
        }
        session->Step();

        const Vector3 p = transform.Position();
        const Engine::RigidBody& body = *car.Rigidbody;
        const Vector3 previous = last;
        last = p;
        if (!Finite(p) || !Finite(body.Velocity) || !Finite(body.AngularVelocity) ||
            !std::isfinite(car.Speed)) {
            ADD_FAILURE() << track << ": the car held a NaN after " << step * dt << " s";
            return result;
        }
        // Leaving the world's volume uses up the grace time at once, so the race notices it.
        if (!rules.TrackBounds.Contains(p) && rules.OffTrackTimeRemaining() > 0) {
            ADD_FAILURE() << track << ": outside the world unnoticed at " << step * dt << " s, " << p.x
                          << ", " << p.y << ", " << p.z;
            return result;
        }
        upsideDownSteps = transform.Up().y < 0 ? upsideDownSteps + 1 : 0;
        result.LongestUpsideDown = std::max(result.LongestUpsideDown, upsideDownSteps * dt);

        if (session->Finished()) {
            ++result.Finishes;
            restart();
        } else if (rules.OffTrackTimeRemaining() <= 0) {
            ++result.Restarts;
            restart();
        } else if (escape >= 0) {
            escaped += Vector3::Distance(p, previous);
            if (++escape == backOff + driveOut) {
                result.LeastEscape = std::min(result.LeastEscape, escaped);
                escape = -1;
                stillSteps = 0;
            }
        } else if ((stillSteps = std::fabs(car.Speed) < 0.5f ? stillSteps + 1 : 0) == 3 * rate) {
            ++result.Stops;
            escape = 0;
            escaped = 0;
        }
    }
    return result;
}

TEST(RandomDrive, MinutesOfMashedButtonsNeverBreakTrapOrFlipTheCar) {
    // An easy, a hard and an expert layout, and the tutorial's, three minutes each.
    const struct {
        const char* Track;
        std::uint64_t Seed;
    } runs[] = {{"usa_easy_02", 11}, {"usa_hard_01", 12}, {"usa_expert_03", 13}, {"tutorial", 14}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Track);
        const Mashing result = Mash(run.Track, run.Seed, 3);
        EXPECT_LT(result.LongestUpsideDown, 4) << "a car on its roof rights itself or goes off";
        EXPECT_GT(result.LeastEscape, 5) << "a driver always gets a standing car away from the wall";
        RecordProperty(std::string(run.Track) + "_restarts", result.Restarts);
        RecordProperty(std::string(run.Track) + "_finishes", result.Finishes);
        RecordProperty(std::string(run.Track) + "_stops", result.Stops);
    }
}

} // namespace
} // namespace Tandor::Tools
