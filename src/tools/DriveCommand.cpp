#include "tools/DriveCommand.h"

#include "tools/Autopilot.h"
#include "tools/ContentPaths.h"

#include "physics/shapes/CollisionShape.h"
#include "physics/simulation/PhysicsSimulation.h"
#include "race/ghosts/GhostRecorder.h"
#include "race/ghosts/format/GhostFileService.h"
#include "race/input/ControlScheme.h"
#include "race/vehicle/MuscleCar.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "track/Track.h"
#include "track/TrackSceneFile.h"
#include "track/tools/TrackTool.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace Tandor::Tools {

namespace fs = std::filesystem;
using Engine::Vector3;

namespace {

Engine::SceneObject* LoadScene(const std::string& scene, std::string& name) {
    fs::path path(scene);
    if (fs::exists(path)) {
        name = path.stem().string();
        return &TrackSceneFile::Load(path);
    }
    name = scene;
    const ContentPaths paths = ContentPaths::Find();
    const fs::path baked = paths.Baked / "tracks" / (scene + ".tscene");
    if (!fs::exists(baked)) {
        const fs::path layout = paths.Source / "tracks" / "layouts" / (scene + ".tatd_xml");
        if (!fs::exists(layout)) return nullptr;
        TrackTool tool(TrackTool::Paths::FromContent(paths.Source));
        const TrackTool::Result result = tool.Build(layout);
        std::string error;
        if (result.Fatal || !TrackTool::Save(result, baked, error)) return nullptr;
    }
    return &TrackSceneFile::Load(baked);
}

} // namespace

DriveResult Drive(const DriveOptions& options) {
    DriveResult outcome;
    std::string name;
    Engine::SceneObject* root = nullptr;
    try {
        root = LoadScene(options.Scene, name);
    } catch (const std::exception& e) {
        outcome.Error = e.what();
        return outcome;
    }
    if (root == nullptr) {
        outcome.Error = "no track scene or layout named " + options.Scene;
        return outcome;
    }
    Track* track = root->GetComponentInChildren<Track>(true);
    if (track == nullptr || !track->NavigationSpline || track->StartGrid.empty() || !track->StartGrid[0]) {
        outcome.Error = options.Scene + " has no track, navigation line or start grid";
        Engine::Object::DestroyImmediate(root);
        return outcome;
    }
    const Engine::Spline& line = track->NavigationSpline->Spline;
    const float lineLength = line.CalculateLength();

    std::vector<CollisionShape*> shapes = root->GetComponentsInChildren<CollisionShape>(true);
    PhysicsSimulation simulation;
    simulation.Initialise(shapes, CollisionSystems::MarkCollision);

    const Engine::Transform& grid = track->StartGrid[0]->GetTransform();
    MuscleCar car = MuscleCar::Create(grid.Position(), grid.Rotation());
    VehicleController& controller = *car.Controller;
    simulation.AddVehicle(car.Physics);

    ControlScheme& scheme = car.Object->AddComponent<ControlScheme>();
    ControlSchemeCommonSettings settings;
    scheme.Settings = Engine::Handle<ControlSchemeCommonSettings>(&settings);
    Autopilot pilot(line, controller);
    double percent = 0;
    controller.Projector = [&line, &percent](Vector3 point) -> std::optional<TrackProjection> {
        Engine::SplineSample s =
            line.Project(point, std::max(0.0, percent - 0.02), std::min(1.0, percent + 0.05));
        return TrackProjection{s.Position, s.Direction, s.Normal, s.Right, s.Width};
    };
    scheme.AddInputBinding(pilot.Binding);

    RaceConfig config =
        RaceConfig::CreateDefaultConfig(options.TrackId.empty() ? name : options.TrackId, name, "MuscleCar",
                                        "Campaign", options.PlayerId, options.PlayerId);
    Player player;
    player.Id = options.PlayerId;
    player.Name = options.PlayerId;
    player.Controller = &controller;
    GhostRecorder recorder;
    recorder.OnRaceLoaded(config, &player);
    recorder.OnStartRace();

    const float dt = Engine::Time::FixedDeltaTime();
    int steps = 0;
    bool finished = false;
    Engine::Random random(options.RandomInputSeed);
    int holdSteps = 0;
    simulation.PreTransformUpdateEventHandlers.Add([&] {
        AIAgentInputBinding mashed = pilot.Binding;
        percent = pilot.Drive();
        if (options.RandomInputSeed != 0) pilot.Binding = mashed;
        if (options.RandomInputSeed != 0 && --holdSteps <= 0) {
            holdSteps = random.Range(10, 120);
            pilot.Binding.SteeringValue = static_cast<float>(random.Range(-1, 2));
            pilot.Binding.ThrottleValue = random.Value01() < 0.8f ? 1.0f : 0.0f;
            pilot.Binding.BrakeValue = random.Value01() < 0.15f ? 1.0f : 0.0f;
        }
        scheme.MergeInputs(dt);
        scheme.PreTransformUpdateFixedUpdate(dt);
        controller.SteeringAngle = controller.Drifting ? scheme.DriftSteeringAngle : scheme.SteeringAngle;
        controller.Throttle = scheme.Throttle;
        controller.Brake = scheme.Brake;
        controller.PreTransformUpdateFixedUpdate();
    });
    simulation.PostTransformUpdateEventHandlers.Add([&] {
        controller.PostTransformUpdateFixedUpdate();
        recorder.PostTransformUpdateFixedUpdate(RaceStage::Race);
    });
    const int limit = static_cast<int>(options.TimeLimit * Engine::Time::FixedStepRate);
    bool broken = false;
    const bool trace = std::getenv("TANDOR_DRIVE_TRACE") != nullptr;
    int lastWallHits = 0;
    while (steps < limit) {
        simulation.Step();
        ++steps;
        if (trace && car.Physics->WallHits != lastWallHits) {
            lastWallHits = car.Physics->WallHits;
            std::cerr << fmt::format("wall at {:.4f}, {:.1f} km/h, offset {:.2f}, drifting {}\n", percent,
                                     controller.Speed * 3.6f, controller.NormalizedTrackOffset,
                                     controller.Drifting);
        }
        Vector3 p = car.Object->GetTransform().Position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            broken = true;
            break;
        }
        // The finish line sits at the end of the navigation line.
        outcome.LowestHeightAboveLine = std::min(outcome.LowestHeightAboveLine, controller.TrackOffset.y);
        outcome.WidestOffset = std::max(outcome.WidestOffset, std::fabs(controller.NormalizedTrackOffset));
        if (percent >= 1.0 - 0.5 / std::max(lineLength, 1.0f)) {
            finished = true;
            break;
        }
    }
    const int timeMs = static_cast<int>(std::llround(steps * 1000.0 / Engine::Time::FixedStepRate));
    player.Finished = finished;
    player.FinishTime = finished ? timeMs : -1;
    recorder.OnRaceFinished();

    outcome.Loaded = true;
    outcome.Finished = finished;
    outcome.Time = finished ? timeMs : -1;
    outcome.WallHits = car.Physics->WallHits;
    outcome.Progress = percent;
    if (broken) outcome.Error = "the car left the numbers";
    outcome.RecordedGhost = recorder.RecordedGhost();
    Engine::Object::DestroyImmediate(car.Object);
    Engine::Object::DestroyImmediate(root);
    return outcome;
}

int RunDrive(const DriveOptions& options) {
    DriveResult result = Drive(options);
    if (!result.Loaded) {
        std::cerr << "drive: " << result.Error << "\n";
        return 1;
    }
    if (!options.GhostOut.empty() && result.RecordedGhost) {
        std::optional<std::vector<std::uint8_t>> bytes =
            GhostFileService::SerializeToBytes(*result.RecordedGhost);
        std::ofstream out(options.GhostOut, std::ios::binary);
        if (!bytes || !out) {
            std::cerr << "drive: cannot write " << options.GhostOut << "\n";
            return 1;
        }
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    std::cout << fmt::format("{{\"Finished\": {}, \"Time\": {}, \"WallHits\": {}, \"DriftZones\": 0, "
                             "\"Progress\": {:.4f}{}}}\n",
                             result.Finished ? "true" : "false", result.Time, result.WallHits,
                             result.Progress,
                             result.Error.empty() ? "" : ", \"Error\": \"" + result.Error + "\"");
    return result.Finished ? 0 : 1;
}

} // namespace Tandor::Tools
