/// The hub of a loaded race. It owns the race's physics simulation, its list of cars and its
/// frame timings, holds the race manager and the ghost recorder, and decides the order in which
/// all of them run in every frame and every fixed step. Screens never step the race themselves:
/// they call reset, start, pause, resume, finish and time dilation here, and the hub drives the
/// rest from its per-frame update.
#pragma once

#include "engine/render/FrameTimings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "physics/simulation/CollisionSystems.h"
#include "physics/simulation/PhysicsSimulation.h"
#include "race/RaceManager.h"
#include "race/cameras/CameraManager.h"
#include "race/ghosts/GhostRecorder.h"
#include "race/hub/RaceTimings.h"
#include "race/vehicle/VehicleManager.h"

#include <array>
#include <memory>
#include <vector>

namespace Tandor {

class CollisionShape;
class SceneTiering;
class Skidmarks;
class Track;
class TrackLighting;
class Vehicle;
struct PerformanceTier;

class RaceComponents : public Engine::Component {
public:
    Engine::Handle<Tandor::RaceManager> RaceManager;
    Tandor::GhostRecorder GhostRecorder;
    /// The race's cameras; a race without them (a test of the rules) runs all the same.
    Engine::Handle<Tandor::CameraManager> CameraManager;
    /// Tyre marks shared by every car; emptied at every reset.
    Engine::Handle<Tandor::Skidmarks> Skidmarks;
    /// A second mark mesh, on which the replayed ghost's racing line is drawn.
    Engine::Handle<Tandor::Skidmarks> RacingLine;
    /// The car the ghost replays on: the player's car without race rules, drawn see-through.
    Engine::Handle<Engine::Template> GhostVehicle;
    Engine::Handle<Tandor::SceneTiering> SceneTiering;
    Engine::Handle<Tandor::TrackLighting> TrackLighting; ///< Found or added at race load.
    float _raceEndPauseDelay = 0.25f;                    ///< Seconds from the finish to the pause.

    bool Paused = false;
    bool mRaceLoaded = false;
    float mPauseDelay = 0; ///< Seconds left until the pause after a finish; 0 for none.
    float mTimeDilationPeriod = 0;
    float mTimeDilationTimer = 0;
    float mTimeDilationStart = 0;
    float mTimeDilationEnd = 0;
    float mTimeDilation = 0; ///< Share of frame time withheld from the simulation: 0 normal, 1 stopped.

    RaceComponents();
    ~RaceComponents() override;

    Tandor::PhysicsSimulation& PhysicsSimulation() { return *mPhysicsSimulation; }
    Tandor::VehicleManager& VehicleManager() { return mVehicleManager; }
    Tandor::RaceTimings& RaceTimings() { return mRaceTimings; }
    Tandor::Track* Track() const;
    Tandor::RaceConfig* RaceConfig() const;
    /// Null when the race has no players.
    Player* LocalPlayer() const;
    /// The car the ghost replays on; null when there is none.
    Vehicle* GhostCar() const { return mGhostCar.TryGet(); }
    const std::vector<Engine::SceneObject*>& RaceEvents() const { return mRaceEvents; }
    void CacheRaceEvents();

    void AddVehicle(Vehicle& vehicle);
    /// The collision world of a race: the shapes under the active objects tagged "TrackCollision",
    /// then those under the track, each once.
    static std::vector<CollisionShape*> GatherTrackCollision(Tandor::Track& track);
    /// Wires a freshly loaded race. False, with the reason logged, when it cannot be driven
    /// (no race manager, no track, a car that cannot be made).
    bool OnRaceLoaded(const Tandor::RaceConfig& raceConfig, Tandor::Track* track,
                      CollisionSystems collisionSystem);
    void ResetRace();
    void StartRace();
    void FinishRace();
    void PauseRace();
    void ResumeRace();
    void StartTimeDilation(float period, float start, float end);
    /// Applies a tier to the cars, the lighting and the scene. The performance settings live above
    /// the race; whoever owns them calls this on each tier change.
    void ApplyPerformanceSettings(const PerformanceTier& performanceTier);

    /// The whole per-frame work for a frame of the given length: what the engine's update runs.
    void FrameUpdate(float deltaTime, float unscaledDeltaTime);

    void PreTransformUpdateFixedUpdate();
    void PostTransformUpdateFixedUpdate();

    static void Describe(Engine::FieldTable<RaceComponents>& fields);

protected:
    void Awake() override;
    void Update() override;
    /// The race's own sounds go with the race: its bank is unloaded with the hub.
    void OnDestroy() override;

private:
    void AdvanceTimeDilation(float deltaTime);
    void SetGhostCarVisible(bool visible);

    std::unique_ptr<Tandor::PhysicsSimulation> mPhysicsSimulation;
    Tandor::VehicleManager mVehicleManager;
    Tandor::RaceTimings mRaceTimings;
    /// The renderer's latest frame timing, read into the same place every frame.
    std::array<Engine::FrameTiming, 1> mFrameTimings{};
    Engine::Handle<Vehicle> mGhostCar;
    std::vector<Engine::SceneObject*> mRaceEvents;
};

} // namespace Tandor
