#include "tools/RaceViewScene.h"

#include "tools/ContentPaths.h"
#include "tools/DriveSession.h"

#include "gamedata/GamedataTypes.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "physics/simulation/CollisionSystemOverride.h"
#include "race/RaceTypes.h"
#include "race/cameras/CameraController.h"
#include "race/cameras/CameraManager.h"
#include "race/ghosts/format/GhostFileService.h"
#include "race/hub/RaceComponents.h"
#include "race/input/ControlScheme.h"
#include "race/input/JoystickInputBinding.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "track/Track.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/AssetFiles.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <filesystem>
#include <iostream>

namespace Tandor::Tools {

namespace fs = std::filesystem;

namespace {

/// Drives the view's race: the track from its preview viewpoint first, then the run behind the
/// chase camera; restarts on R, and ends the run once the race is over.
class RaceViewDriver : public Engine::Component {
public:
    static constexpr float kPreviewSeconds = 2.5f;

    RaceComponents* Hub = nullptr;
    JoystickInputBinding Keys;

    /// The pre-race look at the track: its cutscene camera when it has one, else the track
    /// camera at the track's preview viewpoint. The race starts when it runs out.
    void Preview() {
        CameraManager* cameras = Hub->CameraManager.TryGet();
        Track* track = Hub->Track();
        mPreviewLeft = kPreviewSeconds;
        if (cameras) cameras->ShowTrackPreview(track ? track->TrackPreviewCamera.TryGet() : nullptr);
    }
    void Restart() {
        mPreviewLeft = 0;
        // As the race screen does: the chase camera, forced, before every start.
        if (CameraManager* cameras = Hub->CameraManager.TryGet())
            cameras->SetCamera(CameraManager::Camera::Chase, true);
        Hub->ResetRace();
        Hub->StartRace();
        mFinished = false;
    }

protected:
    void Update() override {
        Player* player = Hub ? Hub->LocalPlayer() : nullptr;
        if (player == nullptr) return;
        if (mPreviewLeft > 0) {
            mPreviewLeft -= Engine::Time::DeltaTime();
            if (mPreviewLeft <= 0 || Keys.Restart()) Restart();
            return;
        }
        if (!mFinished && player->Finished && Hub->RaceManager->IsGameOver()) {
            mFinished = true;
            Hub->FinishRace();
            std::cerr << "view: finished in " << player->FinishTime / 1000.0 << " s, "
                      << player->Behaviour()->NumCollisions << " wall hits\n";
        }
        // As the race screen does: R, or a car off the road past its grace during the run,
        // starts it again.
        const bool running = Hub->RaceManager->Stage == RaceStage::Race;
        if (Keys.Restart() || (running && player->Behaviour()->OffTrackTimeRemaining() <= 0)) Restart();
    }

private:
    bool mFinished = false;
    float mPreviewLeft = 0; ///< Seconds of the pre-race look left; 0 once the race runs.
};

/// The track's own fastest built-in ghost, the one the game races as the gold ghost, when the
/// content has one that replays.
std::optional<Ghost> BuiltInGhost(const std::string& track) {
    std::optional<Ghost> fastest;
    for (const std::string& location : Engine::Resources::Locations<Engine::BytesAsset>("Ghosts/" + track)) {
        const auto* asset = Engine::Resources::Load<Engine::BytesAsset>(location);
        std::optional<Ghost> ghost =
            asset ? GhostFileService::LoadGhostFromBytes(asset->Bytes) : std::nullopt;
        if (ghost && GhostRecorder::IsReplayable(*ghost) && (!fastest || ghost->Time < fastest->Time))
            fastest = std::move(ghost);
    }
    return fastest;
}

/// The autopilot's run of the track, to race against where the content has no ghost.
std::optional<Ghost> AutopilotGhost(const std::string& track) {
    std::string error;
    std::unique_ptr<DriveSession> session = DriveSession::Open(track, error);
    if (!session) return std::nullopt;
    session->StartRace("Autopilot", track);
    for (int step = 0; step < 240 * Engine::Time::FixedStepRate && !session->Finished(); ++step)
        session->Step();
    session->FinishRace();
    return session->Recorder().RecordedGhost();
}

} // namespace

bool IsRaceTrack(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return false;
    const ContentPaths paths = ContentPaths::Find();
    return fs::exists(paths.Baked / "tracks" / (name + ".tscene")) ||
           fs::exists(paths.Source / "tracks" / "layouts" / (name + ".tatd_xml"));
}

Engine::Camera* FillRaceScene(Engine::Scene&, const std::string& name, float autopilotSeconds) {
    RegisterRaceTypes();
    std::optional<Ghost> ghost = BuiltInGhost(name);
    if (!ghost) ghost = AutopilotGhost(name);
    Engine::SceneObject* root = nullptr;
    try {
        std::string trackName;
        root = DriveSession::LoadTrackScene(name, trackName);
    } catch (const std::exception& e) {
        std::cerr << "view: " << e.what() << "\n";
        return nullptr;
    }
    Track* track = root ? root->GetComponentInChildren<Track>(true) : nullptr;
    const auto* hubTemplate = Engine::Resources::Load<Engine::Template>("RaceComponents");
    if (track == nullptr || hubTemplate == nullptr) {
        std::cerr << "view: " << name << (track ? " has no race hub in the content\n" : " has no track\n");
        return nullptr;
    }
    // The view shows the race at the content's highest graphics tier: smoke, marks, reflections.
    RegisterGamedataTypes();
    if (auto* tiers = Engine::Resources::Load<PerformanceSettings>("PerformanceSettings");
        tiers && tiers->TierCount() > 0)
        tiers->ApplyTier(tiers->TierCount() - 1);
    // The race's sounds, as the loader loads them.
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) audio->LoadBank("In_Game");
    RaceComponents& hub = *Engine::Instantiate(*hubTemplate).GetComponent<RaceComponents>();
    const auto* choice = root->GetComponentInChildren<CollisionSystemOverride>(true);
    const RaceConfig config = RaceConfig::CreateDefaultConfig(name, name, "car", "Campaign", "Player", "You");
    if (!hub.OnRaceLoaded(config, track,
                          choice ? choice->CollisionSystem : CollisionSystems::EngineColliders)) {
        std::cerr << "view: the race on " << name << " could not be wired\n";
        return nullptr;
    }
    if (ghost) hub.GhostRecorder.SetReplayGhost(std::move(ghost));

    auto& driver = Engine::SceneObject::Create("RaceViewDriver").AddComponent<RaceViewDriver>();
    driver.Hub = &hub;
    ControlScheme* scheme = hub.LocalPlayer()->Behaviour()->ControlScheme.TryGet();
    if (scheme) scheme->AddInputBinding(driver.Keys);
    // The loaded race waits on the grid while the track is shown, as before a race in the game.
    hub.ResetRace();
    if (autopilotSeconds > 0)
        driver.Restart();
    else
        driver.Preview();

    if (autopilotSeconds > 0 && scheme) {
        // The picture shows the race under way: an autopilot drives to there first.
        Autopilot pilot(track->NavigationSpline->Spline, hub.LocalPlayer()->Vehicle->Controller());
        scheme->AddInputBinding(pilot.Binding);
        const int steps = static_cast<int>(autopilotSeconds * Engine::Time::FixedStepRate);
        for (int step = 0; step < steps; ++step) {
            pilot.Drive();
            scheme->MergeInputs(Engine::Time::FixedDeltaTime());
            hub.FrameUpdate(Engine::Time::FixedDeltaTime(), Engine::Time::FixedDeltaTime());
        }
        scheme->RemoveInputBinding(pilot.Binding);
    }
    CameraController* shown = hub.CameraManager ? hub.CameraManager->GetActiveCamera() : nullptr;
    if (shown == nullptr || shown->Camera() == nullptr) {
        std::cerr << "view: the race hub has no cameras\n";
        return nullptr;
    }
    return shown->Camera();
}

} // namespace Tandor::Tools
