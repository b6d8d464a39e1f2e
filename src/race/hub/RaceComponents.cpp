#include "race/hub/RaceComponents.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/components/Light.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "physics/shapes/CollisionShape.h"
#include "race/input/ControlScheme.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/effects/Skidmarks.h"
#include "track/PerformanceTier.h"
#include "track/PerformanceTierEvent.h"
#include "track/SceneTiering.h"
#include "track/Track.h"
#include "track/TrackLayers.h"
#include "track/TrackLighting.h"

#include <unordered_set>

namespace Tandor {

void RaceComponents::Describe(Engine::FieldTable<RaceComponents>& fields) {
    fields.Add("RaceManager", &RaceComponents::RaceManager);
    fields.Add("CameraManager", &RaceComponents::CameraManager);
    fields.Add("Skidmarks", &RaceComponents::Skidmarks);
    fields.Add("RacingLine", &RaceComponents::RacingLine);
    fields.Add("GhostVehicle", &RaceComponents::GhostVehicle);
    fields.Add("SceneTiering", &RaceComponents::SceneTiering);
    fields.Add("_raceEndPauseDelay", &RaceComponents::_raceEndPauseDelay);
}

RaceComponents::RaceComponents() : mPhysicsSimulation(std::make_unique<Tandor::PhysicsSimulation>()) {
    mPhysicsSimulation->PreTransformUpdateEventHandlers.Add([this] { PreTransformUpdateFixedUpdate(); });
    mPhysicsSimulation->PostTransformUpdateEventHandlers.Add([this] { PostTransformUpdateFixedUpdate(); });
}

RaceComponents::~RaceComponents() = default;

void RaceComponents::Awake() {
    // Tier changes reach the hub from its creation on; the listener goes with the hub.
    PerformanceTierEvent::Applied().Add(*this, &RaceComponents::ApplyPerformanceSettings);
}

Track* RaceComponents::Track() const {
    return RaceManager && RaceManager->Track ? RaceManager->Track.TryGet() : nullptr;
}

RaceConfig* RaceComponents::RaceConfig() const {
    return RaceManager ? &RaceManager->RaceConfig : nullptr;
}

Player* RaceComponents::LocalPlayer() const {
    return RaceManager ? RaceManager->GetPlayer(0) : nullptr;
}

void RaceComponents::CacheRaceEvents() {
    if (mRaceEvents.empty()) mRaceEvents = Engine::SceneManager::FindAllWithTag("RaceEvent");
}

std::vector<CollisionShape*> RaceComponents::GatherTrackCollision(Tandor::Track& track) {
    // Tagged objects usually sit inside the track: each shape goes in once, or its contacts
    // would count twice.
    std::vector<CollisionShape*> shapes;
    std::unordered_set<CollisionShape*> seen;
    auto gather = [&](Engine::SceneObject& under) {
        for (CollisionShape* shape : under.GetComponentsInChildren<CollisionShape>(false))
            if (seen.insert(shape).second) shapes.push_back(shape);
    };
    for (Engine::SceneObject* tagged : Engine::SceneManager::FindAllWithTag("TrackCollision"))
        gather(*tagged);
    gather(track.GetSceneObject());
    return shapes;
}

namespace {
/// The scene's sun: the first directional light, the one the renderer draws the shadow map for.
Engine::Light* SunLight() {
    for (Engine::Light* light : Engine::Light::All())
        if (light->Type == Engine::Light::Types::Directional) return light;
    return nullptr;
}

/// Puts a car and all its parts on one layer, so that a reflection probe can leave it out: a car
/// must not draw itself into its own reflection, nor the ghost into the player's.
void PutOnLayer(Engine::SceneObject& object, int layer) {
    object.Layer = layer;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (Engine::SceneObject* child = object.GetChild(i)) PutOnLayer(*child, layer);
}
} // namespace

void RaceComponents::AddVehicle(Vehicle& vehicle) {
    mPhysicsSimulation->AddVehicle(&vehicle);
    mVehicleManager.AddVehicle(vehicle);
}

bool RaceComponents::OnRaceLoaded(const Tandor::RaceConfig& raceConfig, Tandor::Track* track,
                                  CollisionSystems collisionSystem) {
    if (!RaceManager || track == nullptr || mRaceLoaded) {
        Engine::Log::Error(!RaceManager       ? "The race hub has no race manager."
                           : track == nullptr ? "The race has no track."
                                              : "The race hub is already wired; a new race needs a new hub.");
        return false;
    }
    // Players and their cars.
    if (!RaceManager->OnRaceLoaded(raceConfig, track)) return false;
    Player* local = LocalPlayer();

    // The ghost car, hidden until a replay shows it.
    GhostRecorder.OnRaceLoaded(RaceManager->RaceConfig, local, RacingLine.TryGet());
    GhostRecorder.GhostCarPrefab = GhostVehicle;
    mGhostCar = GhostRecorder.InstantiateGhostCar();
    GhostRecorder.ReplayTarget = mGhostCar ? mGhostCar->_controller.TryGet() : nullptr;
    GhostRecorder.SetReplayTargetVisible = [this](bool visible) { SetGhostCarVisible(visible); };
    SetGhostCarVisible(false);

    const std::vector<CollisionShape*> shapes = GatherTrackCollision(*track);
    mPhysicsSimulation->Initialise(shapes, collisionSystem);
    for (Player& player : RaceManager->Players()) {
        if (player.Vehicle == nullptr) continue;
        PutOnLayer(player.Vehicle->GetSceneObject(), TrackLayers::Named("PlayerVehicle", 10));
        AddVehicle(*player.Vehicle);
    }
    if (mGhostCar) {
        PutOnLayer(mGhostCar->GetSceneObject(), TrackLayers::Named("GhostVehicle", 11));
        AddVehicle(*mGhostCar.TryGet());
    }

    mVehicleManager.OnRaceLoaded(track, Skidmarks.TryGet());
    // A respawn lands on the road alone: "Obstacles", "DriveableObstacles" and "Vehicles" are
    // left out of the mask, so a ray that meets one of them first goes on to the road below.
    const uint32_t road = Engine::LayerMask::GetMask({"Track"}).Bits;
    for (Player& player : RaceManager->Players())
        if (RaceBehaviour* behaviour = player.Behaviour())
            behaviour->TrackRaycast = [this, road](Engine::Vector3 o, Engine::Vector3 d, float length,
                                                   RaycastResult& hit) {
                return mPhysicsSimulation->RaycastNearest(o, d, length, road, hit);
            };

    // Lighting: the track's own, or a new one.
    Tandor::TrackLighting* lighting = track->GetComponent<Tandor::TrackLighting>();
    if (lighting == nullptr) lighting = &track->GetSceneObject().AddComponent<Tandor::TrackLighting>();
    TrackLighting = lighting;
    lighting->OnRaceLoaded([this](Engine::Vector3 o, Engine::Vector3 d, float length, RaycastResult& hit) {
        return mPhysicsSimulation->Raycast(o, d, length, hit);
    });

    // The race screens aim the cameras again before a start; a first target here means the
    // track is never seen from nowhere.
    if (CameraManager && local && local->Vehicle)
        CameraManager->SetTarget(&local->Vehicle->GetSceneObject().GetTransform());

    // The tiering must know the ghost car's renderers too, so it is shown while they are gathered.
    SetGhostCarVisible(true);
    if (SceneTiering) SceneTiering->OnRaceLoaded();
    SetGhostCarVisible(false);

    // The tier in use, as the settings last raised it; a race loaded before any tier was chosen
    // starts at the default one.
    const std::optional<PerformanceTier>& tier = PerformanceTierEvent::Current();
    ApplyPerformanceSettings(tier ? *tier : PerformanceTier{});
    mRaceTimings.Reset();
    mRaceLoaded = true;
    return true;
}

void RaceComponents::SetGhostCarVisible(bool visible) {
    if (Vehicle* ghost = mGhostCar.TryGet()) ghost->GetSceneObject().SetActive(visible);
    // The ghost's line shows with its car.
    if (RacingLine) RacingLine->GetSceneObject().SetActive(visible);
}

void RaceComponents::ApplyPerformanceSettings(const PerformanceTier& tier) {
    mVehicleManager.ApplyPerformanceTier(tier);
    if (CameraManager)
        CameraManager->ApplyCullingSettings(tier.CullingMask, tier.CullingLayerDistances,
                                            tier.SphericalCulling);
    if (Engine::Light* sun = SunLight()) sun->LayerShadowCullDistances = tier.ShadowCullingLayerDistances;
    if (TrackLighting && RaceManager) {
        TrackLighting->SetPostEffectsEnabled(tier.PostEffectsEnabled);
        TrackLighting->RemoveAllDynamicObjects();
        const bool dynamic = tier.ReflectionTier == PerformanceTier::ReflectionTiers::Dynamic;
        Tandor::TrackLighting::DynamicReflectionSettings reflection{0, 0, 0};
        if (dynamic)
            reflection = {tier.DynamicReflectionCullingMask, tier.DynamicReflectionFarPlaneDistance,
                          tier.DynamicReflectionShadowDistance};
        bool first = true;
        for (Player& player : RaceManager->Players()) {
            if (player.Vehicle == nullptr) continue;
            if (first) TrackLighting->PostEffectVehicle = player.Vehicle;
            first = false;
            TrackLighting->AddVehicle(*player.Vehicle, tier.UseRealTimeLightingRig,
                                      dynamic ? Tandor::TrackLighting::ReflectionModes::Dynamic
                                              : Tandor::TrackLighting::ReflectionModes::Static,
                                      reflection);
        }
    }
    if (SceneTiering) SceneTiering->ApplyTiering(tier);
}

void RaceComponents::ResetRace() {
    if (RaceManager) RaceManager->OnResetRace();
    GhostRecorder.OnResetRace();
    if (CameraManager) CameraManager->OnResetRace();
    // Marks of the last run must not show in the next.
    if (Skidmarks) Skidmarks->Clear();
    // Nothing met before the reset may fire after it.
    for (Vehicle* car : mVehicleManager.Vehicles())
        mPhysicsSimulation->ResetVehicle(car);
    PauseRace();
}

void RaceComponents::StartRace() {
    ResumeRace();
    if (RaceManager) RaceManager->OnStartRace();
    GhostRecorder.OnStartRace();
}

void RaceComponents::FinishRace() {
    if (RaceManager && RaceManager->Stage != RaceStage::GameOver) RaceManager->EndRace();
    mVehicleManager.OnRaceFinished();
    GhostRecorder.OnRaceFinished();
    if (CameraManager) CameraManager->OnRaceFinished();
    mPauseDelay = _raceEndPauseDelay;
}

void RaceComponents::PauseRace() {
    mVehicleManager.OnRacePaused();
    Paused = true;
    mPauseDelay = 0;
}

void RaceComponents::ResumeRace() {
    mVehicleManager.OnRaceResumed();
    for (Vehicle* car : mVehicleManager.Vehicles())
        if (RaceBehaviour* behaviour = car->Behaviour(); behaviour && behaviour->ControlScheme)
            behaviour->ControlScheme->HoldBackHeldSteering();
    Paused = false;
    mPauseDelay = 0;
}

void RaceComponents::StartTimeDilation(float period, float start, float end) {
    mTimeDilationTimer = 0;
    mTimeDilationPeriod = period;
    mTimeDilationStart = start;
    mTimeDilationEnd = end;
    mTimeDilation = 0;
}

void RaceComponents::AdvanceTimeDilation(float deltaTime) {
    if (!(mTimeDilationPeriod > 0)) {
        mTimeDilation = 0;
        return;
    }
    mTimeDilation = mTimeDilationStart + std::min(1.0f, mTimeDilationTimer / mTimeDilationPeriod) *
                                             (mTimeDilationEnd - mTimeDilationStart);
    mTimeDilationTimer += deltaTime;
    if (mTimeDilationTimer > mTimeDilationPeriod) {
        mTimeDilationPeriod = mTimeDilationTimer = 0;
        mTimeDilation = mTimeDilationEnd;
    }
}

void RaceComponents::OnDestroy() {
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) audio->UnloadBank("In_Game");
}

void RaceComponents::Update() {
    FrameUpdate(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
}

void RaceComponents::FrameUpdate(float deltaTime, float unscaledDeltaTime) {
    if (!mRaceLoaded || Paused) return;
    Engine::FrameTimingManager::CaptureFrameTimings();
    std::optional<float> gpu;
    if (Engine::FrameTimingManager::GetLatestTimings(1, mFrameTimings.data()) > 0 &&
        mFrameTimings[0].GpuFrameTime > 0)
        gpu = static_cast<float>(mFrameTimings[0].GpuFrameTime);
    mRaceTimings.Step(unscaledDeltaTime, gpu);
    AdvanceTimeDilation(deltaTime);
    for (Vehicle* car : mVehicleManager.Vehicles())
        car->FrameTime = deltaTime;
    mPhysicsSimulation->FrameUpdate(deltaTime * (1 - mTimeDilation));
    if (TrackLighting) TrackLighting->FrameUpdate();
    // The pause may land exactly on zero left: it is due then too, or it would never come.
    if (mPauseDelay > 0) {
        mPauseDelay -= deltaTime;
        if (mPauseDelay <= 0) PauseRace();
    }
}

void RaceComponents::PreTransformUpdateFixedUpdate() {
    const RaceStage stage = RaceManager ? RaceManager->Stage : RaceStage::GameOver;
    if (RaceManager) RaceManager->PreTransformUpdateFixedUpdate();
    const RaceStage now = RaceManager ? RaceManager->Stage : stage;
    GhostRecorder.PreTransformUpdateFixedUpdate_Start(now);
    mVehicleManager.PreTransformUpdateFixedUpdate();
    GhostRecorder.PreTransformUpdateFixedUpdate_End(now);
    if (CameraManager) CameraManager->PreTransformUpdateFixedUpdate();
}

void RaceComponents::PostTransformUpdateFixedUpdate() {
    mVehicleManager.PostTransformUpdateFixedUpdate();
    GhostRecorder.PostTransformUpdateFixedUpdate(RaceManager ? RaceManager->Stage : RaceStage::GameOver);
    if (CameraManager) CameraManager->PostTransformUpdateFixedUpdate();
}

} // namespace Tandor
