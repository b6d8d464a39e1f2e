/*
 * Races a track scene through a DriveSession and reports the result. DriveOnce() opens a session
 * and steps one race to its end, Drive() decides which attempts to run and which result to keep,
 * and RunDrive() turns that result into a ghost file, a line of JSON and an exit code.
 */
#include "tools/DriveCommand.h"

#include "tools/DriveSession.h"

#include "physics/shapes/CollisionShape.h"
#include "physics/simulation/PhysicsSimulation.h"
#include "race/ghosts/GhostRecorder.h"
#include "race/ghosts/format/GhostFileService.h"
#include "race/input/ControlScheme.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "track/Track.h"
#include "track/TrackSceneFile.h"
#include "track/tools/TrackTool.h"

#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace Tandor::Tools {

using Engine::Vector3;

namespace {

// Steps the race until it finishes, the time limit passes or the car's position stops being
// finite. Loaded stays false only when the session cannot be opened.
DriveResult DriveOnce(const DriveOptions& options, int attempt) {
    DriveResult outcome;
    outcome.Attempt = attempt;
    std::unique_ptr<DriveSession> session = DriveSession::Open(options.Scene, outcome.Error);
    if (!session) return outcome;
    session->StartRace(options.PlayerId, options.TrackId, options.StartGridOffset);
    // With a seed the autopilot is off and the loop below writes the input binding itself.
    session->UseAutopilot = options.RandomInputSeed == 0;
    if (options.AsPlayer) {
        session->HoldThrottle();
        // At a fixed rate of 120 steps a second, for example, this gives a decision every 2 steps.
        session->StepsPerDecision = Engine::Time::FixedStepRate / 60;
    }
    Autopilot& pilot = session->Pilot();
    pilot.DriftZones = Autopilot::FindDriftZones(session->Root(), session->Line());
    outcome.DriftZonesOnTrack = static_cast<int>(pilot.DriftZones.size());
    pilot.UseAttempt(attempt);
    pilot.UseStyle(options.Style);
    VehicleController& controller = session->Controller();
    AIAgentInputBinding& binding = session->Binding();
    const RaceBehaviour& rules = session->Behaviour();
    const Engine::Transform& car = session->Car().GetTransform();

    Engine::Random random(options.RandomInputSeed);
    int holdSteps = 0;
    // The limit counts simulated steps, not clock time, so a slow machine does not cut a run
    // short: 300 seconds at 120 steps a second would be 36000 steps.
    const int limit = static_cast<int>(options.TimeLimit * Engine::Time::FixedStepRate);
    const bool trace = std::getenv("TANDOR_DRIVE_TRACE") != nullptr;
    int steps = 0, lastWallHits = 0;
    float lastHeight = 0;
    bool finished = false, broken = false;
    while (steps < limit) {
        // holdSteps starts at 0, so the first pass picks buttons at once; a draw of 10 then holds
        // them for exactly 10 steps.
        if (!session->UseAutopilot && --holdSteps <= 0) {
            // Buttons held for random spans, as a restless thumb would.
            holdSteps = random.Range(10, 120);
            // The order of these draws is part of what a seed means: swapping them changes the run
            // it gives.
            binding.SteeringValue = static_cast<float>(random.Range(-1, 2));
            binding.ThrottleValue = random.Value01() < 0.8f ? 1.0f : 0.0f;
            binding.BrakeValue = random.Value01() < 0.15f ? 1.0f : 0.0f;
        }
        session->Step();
        ++steps;
        if (trace && rules.NumCollisions != lastWallHits) {
            lastWallHits = rules.NumCollisions;
            // The factor 3.6 turns metres per second into km/h, so a speed of 50 prints as 180.0.
            std::cerr << fmt::format("wall at {:.4f}, {:.1f} km/h, offset {:.2f}, drifting {}\n",
                                     session->Progress(), controller.Speed * 3.6f,
                                     controller.NormalizedTrackOffset, controller.Drifting);
        }
        Vector3 p = car.Position();
        // NaN fails every comparison, so without this test a broken car could slip past the height
        // checks below and run on to the time limit.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            broken = true;
            break;
        }
        const float offset = std::fabs(controller.NormalizedTrackOffset), height = controller.TrackOffset.y;
        // Only a car that was at the road a step ago can sink into it; one already falling past
        // the edge may pass under the road's footprint without touching it.
        if (offset < 0.9f && lastHeight > -1.0f)
            outcome.LowestHeightOnRoad = std::min(outcome.LowestHeightOnRoad, height);
        // Stored after the test above, which needs the previous step's height. At offset 0.5 a
        // drop from -0.4 to -1.2 is recorded, but the next step, from -1.2 to -1.5, is not.
        lastHeight = height;
        // The height band leaves out a car flying over the walls or falling beside the road.
        if (height > -0.5f && height < 2.0f)
            outcome.WidestOffsetAtRoadLevel = std::max(outcome.WidestOffsetAtRoadLevel, offset);
        if (height < -15) {
            // Off the edge of the world, as past a jump: the race would put the car back.
            if (trace)
                std::cerr << fmt::format("fell off at {:.4f}, {:.1f} km/h\n", session->Progress(),
                                         controller.Speed * 3.6f);
            session->Respawn();
            ++outcome.Respawns;
            // The old height, below -15, would keep the first step after the respawn out of
            // LowestHeightOnRoad.
            lastHeight = 0;
        }
        if (session->Finished()) {
            finished = true;
            break;
        }
    }
    // Reached from every way out of the loop, timeouts and broken runs included, before the time
    // and ghost are read.
    session->FinishRace();
    outcome.Loaded = true;
    outcome.Finished = finished;
    outcome.Time = session->FinishTime();
    outcome.WallHits = rules.NumCollisions;
    outcome.DriftZones = rules.DriftZones;
    outcome.Progress = session->Progress();
    if (broken) outcome.Error = "the car left the numbers";
    outcome.RecordedGhost = session->Recorder().RecordedGhost();
    // Only the Racing style is held to the zones: 2 of 3 makes such a run unclean, while other
    // styles ignore the count.
    const bool zonesDone =
        options.Style != Autopilot::Styles::Racing || outcome.DriftZones == outcome.DriftZonesOnTrack;
    outcome.Clean = finished && !broken && outcome.WallHits == 0 && outcome.Respawns == 0 && zonesDone;
    return outcome;
}

} // namespace

DriveResult Drive(const DriveOptions& options) {
    // A chosen attempt or a seed means a single run; with a seed and Attempt left at -1, variant 0
    // is used.
    if (options.Attempt >= 0 || options.RandomInputSeed != 0)
        return DriveOnce(options, std::max(options.Attempt, 0));
    DriveResult outcome;
    for (int attempt = 0; attempt < Autopilot::AttemptCount(); ++attempt) {
        outcome = DriveOnce(options, attempt);
        // A failed load ends the search too, as the next attempt would open the same scene.
        if (!outcome.Loaded || outcome.Clean) break;
    }
    return outcome;
}

int RunDrive(const DriveOptions& options) {
    DriveResult result = Drive(options);
    if (!result.Loaded) {
        std::cerr << "drive: " << result.Error << "\n";
        return 1;
    }
    // The ghost is written for unfinished runs as well, when there is one. If encoding or writing
    // fails, the command exits before printing any JSON.
    if (!options.GhostOut.empty() && result.RecordedGhost) {
        std::optional<std::vector<std::uint8_t>> bytes =
            GhostFileService::SerializeToBytes(*result.RecordedGhost);
        if (!bytes) {
            std::cerr << "drive: the run's ghost cannot be encoded\n";
            return 1;
        }
        std::string error;
        if (!Engine::Files::WriteBytes(options.GhostOut, *bytes, &error)) {
            std::cerr << "drive: " << error << "\n";
            return 1;
        }
    }
    std::cout << fmt::format("{{\"Finished\": {}, \"Time\": {}, \"WallHits\": {}, \"DriftZones\": {}, "
                             "\"Progress\": {:.4f}, \"Respawns\": {}{}}}\n",
                             result.Finished ? "true" : "false", result.Time, result.WallHits,
                             result.DriftZones, result.Progress, result.Respawns,
                             result.Error.empty() ? "" : ", \"Error\": \"" + result.Error + "\"");
    // A run that loaded but did not finish also exits 1, after its JSON has been printed.
    return result.Finished ? 0 : 1;
}

} // namespace Tandor::Tools
