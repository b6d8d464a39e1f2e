/// Turns a race configuration into a loaded, wired and reset race, one step a frame so that the
/// loading screen stays responsive: the track scene, the "In_Game" sound bank, the race hub from
/// its template "RaceComponents", merged meshes, the collision world and the cars on the grid.
///
/// Entering a race:
///     RaceLoader& loader = RaceLoader::Create();
///     loader.Load(RaceConfig::CreateDefaultConfig(track, scene, "car", "Campaign", id, name));
///     // each frame: once loader.State == LoadingFinished, loader.RaceComponents is the hub of
///     // a wired race, reset and paused; register it, then destroy the loader's object.
/// The ghost to race against goes to `RaceComponents->GhostRecorder.SetReplayGhost` once loaded.
/// A missing scene, hub template, track or car leaves the loader in `Loading` with `Error` set.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "physics/simulation/CollisionSystems.h"
#include "race/RaceConfig.h"

#include <string>

namespace Tandor {

class RaceComponents;

class RaceLoader : public Engine::Component {
public:
    enum class States { BeforeLoad = 0, Loading = 1, LoadingFinished = 2 };

    /// Not consulted: the track scene chooses its own collision system.
    CollisionSystems CollisionSystem = CollisionSystems::EngineColliders;
    States State = States::BeforeLoad;
    float Progress = 0; ///< 0..1.
    Tandor::RaceConfig RaceConfig;
    Engine::Handle<Tandor::RaceComponents> RaceComponents; ///< Set once loading has finished.
    std::string Error;                                     ///< Why the load stopped; empty while all is well.

    /// A new loader on an object of its own that survives scene loads.
    static RaceLoader& Create();
    void Load(const Tandor::RaceConfig& raceConfig);

    /// Lets scenes named after baked tracks load through the scene manager; `Load` does it when
    /// the scene it is asked for is unknown.
    static void RegisterTrackScenes();

    static void Describe(Engine::FieldTable<RaceLoader>&) {}

private:
    Engine::Task LoadRace(std::string sceneName);
    void Fail(std::string reason);
};

} // namespace Tandor
