#include "tools/DriveSession.h"

#include "tools/ContentPaths.h"

#include "physics/shapes/CollisionShape.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "track/Track.h"
#include "track/TrackSceneFile.h"
#include "track/tools/TrackTool.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <filesystem>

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

std::unique_ptr<DriveSession> DriveSession::Open(const std::string& scene, std::string& error) {
    std::unique_ptr<DriveSession> session(new DriveSession());
    try {
        session->mRoot = LoadScene(scene, session->mName);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    if (session->mRoot == nullptr) {
        error = "no track scene or layout named " + scene;
        return nullptr;
    }
    Track* track = session->mRoot->GetComponentInChildren<Track>(true);
    if (track == nullptr || !track->NavigationSpline || track->StartGrid.empty() || !track->StartGrid[0]) {
        error = scene + " has no track, navigation line or start grid";
        return nullptr;
    }
    DriveSession& s = *session;
    s.mTrack = track;
    s.mLine = &track->NavigationSpline->Spline;
    s.mLineLength = s.mLine->CalculateLength();
    std::vector<CollisionShape*> shapes = s.mRoot->GetComponentsInChildren<CollisionShape>(true);
    s.mSimulation.Initialise(shapes, CollisionSystems::MarkCollision);

    const Engine::Transform& grid = track->StartGrid[0]->GetTransform();
    s.mCar = MuscleCar::Create(grid.Position(), grid.Rotation());
    s.mSimulation.AddVehicle(s.mCar.Physics);
    s.mScheme = &s.mCar.Object->AddComponent<ControlScheme>();
    s.mScheme->Settings = Engine::Handle<ControlSchemeCommonSettings>(&s.mSettings);
    s.mPilot.emplace(*s.mLine, *s.mCar.Controller);
    s.mScheme->AddInputBinding(s.mPilot->Binding);
    DriveSession* self = &s;
    s.mCar.Controller->Projector = [self](Vector3 point) -> std::optional<TrackProjection> {
        // Near the last known place only: a line that passes close to itself must not confuse it.
        const double metre = 1.0 / std::max(self->mLineLength, 1.0f);
        Engine::SplineSample p = self->mLine->Project(point, std::max(0.0, self->mPercent - 10 * metre),
                                                      std::min(1.0, self->mPercent + 25 * metre));
        self->mPercent = p.Percent;
        self->mProgress = std::max(self->mProgress, p.Percent);
        return TrackProjection{p.Position, p.Direction, p.Normal, p.Right, p.Width};
    };
    s.mSimulation.PreTransformUpdateEventHandlers.Add([self] {
        const float dt = Engine::Time::FixedDeltaTime();
        VehicleController& car = *self->mCar.Controller;
        // Without the autopilot, progress comes from the car's own projection onto the line.
        if (self->UseAutopilot) self->mProgress = std::max(self->mProgress, self->mPilot->Drive());
        ControlScheme& scheme = *self->mScheme;
        scheme.MergeInputs(dt);
        scheme.PreTransformUpdateFixedUpdate(dt);
        car.SteeringAngle = car.Drifting ? scheme.DriftSteeringAngle : scheme.SteeringAngle;
        car.Throttle = scheme.Throttle;
        car.Brake = scheme.Brake;
        car.PreTransformUpdateFixedUpdate();
    });
    s.mSimulation.PostTransformUpdateEventHandlers.Add([self] {
        self->mCar.Controller->PostTransformUpdateFixedUpdate();
        self->mRecorder.PostTransformUpdateFixedUpdate(RaceStage::Race);
    });
    return session;
}

DriveSession::~DriveSession() {
    if (mCar.Object) Engine::Object::DestroyImmediate(mCar.Object);
    if (mRoot) Engine::Object::DestroyImmediate(mRoot);
}

void DriveSession::StartRace(const std::string& playerId, const std::string& trackId) {
    mConfig = RaceConfig::CreateDefaultConfig(trackId.empty() ? mName : trackId, mName, "MuscleCar",
                                              "Campaign", playerId, playerId);
    mPlayer.Id = mPlayer.Name = playerId;
    mPlayer.Controller = mCar.Controller;
    mRecorder.OnRaceLoaded(mConfig, &mPlayer);
    mRecorder.OnStartRace();
}

void DriveSession::Step() {
    mSimulation.Step();
}

void DriveSession::ResetToGrid() {
    const Engine::Transform& grid = mTrack->StartGrid[0]->GetTransform();
    mPercent = mProgress = 0;
    mCar.Controller->ClearInputs();
    mCar.Controller->SnapTo(grid.Position(), grid.Rotation(), 0);
    mSimulation.ResetVehicle(mCar.Physics);
}

void DriveSession::Respawn() {
    Engine::SplineSample at = mLine->Evaluate(mPercent);
    mCar.Controller->ClearInputs();
    mCar.Controller->SnapTo(at.Position + at.Normal * 0.3f,
                            Engine::Quaternion::LookRotation(at.Direction, at.Normal), 0);
    mSimulation.ResetVehicle(mCar.Physics);
}

void DriveSession::FinishRace(bool finished, int timeMs) {
    mPlayer.Finished = finished;
    mPlayer.FinishTime = finished ? timeMs : -1;
    mRecorder.OnRaceFinished();
}

} // namespace Tandor::Tools
