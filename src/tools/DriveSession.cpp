/*
 * Opens a track scene, wires one race on it and lets a caller drive that race one fixed step at a
 * time. Open loads the scene, the hub and the car in that order, and hands out a session only when
 * each of them is in place, so the other methods use the pointers unchecked. A session comes out
 * of Open on the grid but not racing: StartRace or ResetToGrid sets it going, then Step is called
 * repeatedly. The session owns the scene objects it loaded, and its destructor destroys them.
 */
#include "tools/DriveSession.h"

#include "tools/ContentPaths.h"

#include "physics/simulation/PhysicsSimulation.h"
#include "race/RaceTypes.h"
#include "race/hub/RaceComponents.h"
#include "race/input/ControlScheme.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "track/Track.h"
#include "track/TrackSceneFile.h"
#include "track/tools/TrackTool.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <filesystem>

namespace Tandor::Tools {

namespace fs = std::filesystem;

// An existing path wins over a track name. A path ending in oval.tscene gives the name "oval"; the
// bare name "oval" is looked up as tracks/oval.tscene in the baked content, then as a layout to
// build.
Engine::SceneObject* DriveSession::LoadTrackScene(const std::string& scene, std::string& name) {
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
        // A fatal build stops the test before Save, so nothing is written for it.
        if (result.Fatal || !TrackTool::Save(result, baked, error)) return nullptr;
    }
    return &TrackSceneFile::Load(baked);
}

std::unique_ptr<DriveSession> DriveSession::Open(const std::string& scene, std::string& error) {
    // Has to come before the scene and the hub template are loaded, since both hold race
    // components.
    RegisterRaceTypes();
    // The constructor is private, which rules out make_unique. Each early return below destroys a
    // partly filled session, which is why the destructor tests its pointers.
    std::unique_ptr<DriveSession> session(new DriveSession());
    DriveSession& s = *session;
    try {
        s.mRoot = LoadTrackScene(scene, s.mName);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    if (s.mRoot == nullptr) {
        error = "no track scene or layout named " + scene;
        return nullptr;
    }
    Track* track = s.mRoot->GetComponentInChildren<Track>(true);
    if (track == nullptr || !track->NavigationSpline || track->StartGrid.empty() || !track->StartGrid[0]) {
        error = scene + " has no track, navigation line or start grid";
        return nullptr;
    }
    s.mTrack = track;
    s.mLine = &track->NavigationSpline->Spline;
    const auto* hubTemplate = Engine::Resources::Load<Engine::Template>("RaceComponents");
    s.mHub = hubTemplate ? Engine::Instantiate(*hubTemplate).GetComponent<RaceComponents>() : nullptr;
    if (s.mHub == nullptr) {
        error = "the content has no race hub";
        return nullptr;
    }
    RaceConfig config =
        RaceConfig::CreateDefaultConfig(s.mName, s.mName, "car", "Campaign", "Player", "Player");
    // The tools race from the first step; the game's countdown is the race screen's business.
    config.RaceStartDuration = 0;
    if (!s.mHub->OnRaceLoaded(config, track, CollisionSystems::MarkCollision)) {
        error = "the race on " + scene + " could not be wired";
        return nullptr;
    }
    s.mCar = s.mHub->LocalPlayer()->Vehicle;
    // Behaviour is checked for null here, which is what lets Behaviour() dereference it later.
    s.mScheme = s.mCar->Behaviour() ? s.mCar->Behaviour()->ControlScheme.TryGet() : nullptr;
    if (s.mScheme == nullptr) {
        error = "the car has no control scheme";
        return nullptr;
    }
    // The pilot lives inside the heap-allocated session, so its Binding keeps one address from
    // here until the destructor removes it.
    s.mPilot.emplace(*s.mLine, s.mCar->Controller());
    s.mScheme->AddInputBinding(s.mPilot->Binding);
    s.mHub->ResetRace();
    return session;
}

DriveSession::~DriveSession() {
    // Both bindings are members of this session, so they leave the scheme while the scheme and the
    // bindings still exist.
    if (mScheme && mPilot) mScheme->RemoveInputBinding(mPilot->Binding);
    if (mScheme) mScheme->RemoveInputBinding(mHeldThrottle);
    // The whole list is built before the loop destroys anything, so the hub can still be asked for
    // its ghost car. The track scene goes last.
    for (Engine::SceneObject* object :
         {mCar ? &mCar->GetSceneObject() : nullptr,
          mHub && mHub->GhostCar() ? &mHub->GhostCar()->GetSceneObject() : nullptr,
          mHub ? &mHub->GetSceneObject() : nullptr, mRoot})
        if (object) Engine::Object::DestroyImmediate(object);
}

VehicleController& DriveSession::Controller() {
    return mCar->Controller();
}

RaceBehaviour& DriveSession::Behaviour() {
    return *mCar->Behaviour();
}

GhostRecorder& DriveSession::Recorder() {
    return mHub->GhostRecorder;
}

bool DriveSession::Finished() const {
    const Player* player = mHub->LocalPlayer();
    return player && player->Finished;
}

int DriveSession::FinishTime() const {
    const Player* player = mHub->LocalPlayer();
    return player && player->Finished ? player->FinishTime : -1;
}

void DriveSession::StartRace(const std::string& playerId, const std::string& trackId, int gridOffset) {
    RaceConfig& config = *mHub->RaceConfig();
    // The grid slot is applied by a reset, so one is made only when the offset differs from the
    // configured one.
    if (config.StartGridOffset != gridOffset) {
        config.StartGridOffset = gridOffset;
        mHub->ResetRace();
    }
    config.TrackId = trackId.empty() ? mName : trackId;
    for (Player& player : mHub->RaceManager->Players())
        player.Id = player.Name = playerId;
    config.Players[0].Id = config.Players[0].Name = playerId;
    // The recorder gets the configuration after the track and player ids are set and before the
    // race starts.
    mHub->GhostRecorder.OnRaceLoaded(config, mHub->LocalPlayer());
    mHub->StartRace();
}

void DriveSession::Step() {
    // The count moves only while the autopilot is on, as && skips the increment otherwise. With
    // StepsPerDecision at 2 the pilot decides on counts 0, 2, 4; zero or less is taken as 1, which
    // keeps the remainder defined.
    if (UseAutopilot && mSteps++ % std::max(StepsPerDecision, 1) == 0)
        mProgress = std::max(mProgress, mPilot->Drive());
    const float step = Engine::Time::FixedDeltaTime();
    // Inputs are merged after the pilot's decision and before the frame, so a decision acts in the
    // same step.
    mScheme->MergeInputs(step);
    // A frame of exactly one step, so that what the race does after the steps (the drift zones'
    // timing, the distance) runs as in the game.
    mHub->FrameUpdate(step, step);
    // Without the autopilot, progress comes from the car's own projection onto the line.
    mProgress = std::max(mProgress, mCar->Controller().TrackPercent);
}

// The binding stays on until the session is destroyed.
void DriveSession::HoldThrottle() {
    mScheme->AddInputBinding(mHeldThrottle);
}

void DriveSession::ResetToGrid() {
    // Step only ever raises the progress, so without this a new run would keep the farthest point
    // of the last one.
    mProgress = 0;
    mHub->ResetRace();
    mHub->StartRace();
}

void DriveSession::Respawn() {
    VehicleController& car = mCar->Controller();
    const Engine::SplineSample at = mLine->Evaluate(car.TrackPercent);
    car.ClearInputs();
    // Sets the car 0.3 above the line along its normal, facing along it. mProgress is left as it
    // was.
    car.SnapTo(at.Position + at.Normal * 0.3f, Engine::Quaternion::LookRotation(at.Direction, at.Normal), 0);
    mHub->PhysicsSimulation().ResetVehicle(mCar);
}

void DriveSession::FinishRace() {
    mHub->FinishRace();
}

} // namespace Tandor::Tools
