/*
 * Builds a playable race in one coroutine spread over many frames. Load resets the public fields
 * and starts LoadRace, which brings in the track scene, then the sound bank, then the hub, and
 * finally has the hub wire and reset the race. The stages depend on that order, since the track is
 * looked up in the loaded scene and its sounds are posted after their bank. Callers poll State,
 * Progress and Error; a failed load ends with Error set and State still Loading.
 */
#include "race/hub/RaceLoader.h"

#include "engine/audio/AudioEventTrigger.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "physics/simulation/CollisionSystemOverride.h"
#include "race/hub/RaceComponents.h"
#include "track/SceneTiering.h"
#include "track/Track.h"

#include <algorithm>

namespace Tandor {

RaceLoader& RaceLoader::Create() {
    Engine::SceneObject& object = Engine::SceneObject::Create("RaceLoader");
    Engine::SceneManager::KeepAcrossLoads(object);
    return object.AddComponent<RaceLoader>();
}

void RaceLoader::RegisterTrackScenes() {
    // An empty builder means the name is no baked track: "oval" is accepted when "tracks/oval" is
    // among the baked templates. The builder captures the path by value because it runs after this
    // call has returned.
    Engine::SceneManager::AddLoader([](std::string_view name) -> Engine::SceneManager::SceneBuilder {
        const std::string path = "tracks/" + std::string(name);
        const std::vector<std::string> known = Engine::Resources::Locations<Engine::Template>("tracks");
        if (std::find(known.begin(), known.end(), path) == known.end()) return {};
        return [path](Engine::Scene&) {
            if (const auto* track = Engine::Resources::Load<Engine::Template>(path))
                Engine::Instantiate(*track);
        };
    });
}

void RaceLoader::Load(const Tandor::RaceConfig& raceConfig) {
    // Once per run, and again should the scene manager have been reset since.
    static bool sTrackScenesKnown = false;
    if (!sTrackScenesKnown || !Engine::SceneManager::HasScene(raceConfig.SceneName)) {
        RegisterTrackScenes();
        sTrackScenesKnown = true;
    }
    State = States::Loading;
    Progress = 0;
    Error.clear();
    // Kept as a member because LoadRace hands it to the hub frames later, when the caller's
    // argument may be gone.
    RaceConfig = raceConfig;
    // A second load replaces the first.
    StopAllTasks();
    StartTask(LoadRace(raceConfig.SceneName));
}

// Records the reason but stops nothing: the coroutine must co_return after it, and destroy the hub
// first if one was made.
void RaceLoader::Fail(std::string reason) {
    Engine::Log::Error("Race loading stopped: " + reason);
    Error = std::move(reason);
}

Engine::Task RaceLoader::LoadRace(std::string sceneName) {
    Progress = 0;
    // A scene that is already loaded is used as it stands, and Progress then stays at 0 until the
    // final 1.
    if (!Engine::SceneManager::IsSceneLoaded(sceneName)) {
        if (!Engine::SceneManager::HasScene(sceneName)) {
            Fail("no scene named \"" + sceneName + "\"");
            co_return;
        }
        std::shared_ptr<Engine::AsyncOperation> load = Engine::SceneManager::LoadSceneAsync(sceneName);
        while (!load->IsDone()) {
            // Held at 0.95 because hub, meshes and wiring still follow; 1 is reported when the
            // race is ready.
            Progress = std::min(load->Progress(), 0.95f);
            co_await Engine::NextFrame();
        }
        if (!load->Succeeded()) {
            Fail("the scene \"" + sceneName + "\" did not load");
            co_return;
        }
        Progress = 0.95f;
    }
    co_await Engine::NextFrame();

    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) audio->LoadBank("In_Game");
    co_await Engine::NextFrame();

    const auto* hubTemplate = Engine::Resources::Load<Engine::Template>("RaceComponents");
    // Null covers both a missing template and one without the hub component.
    Tandor::RaceComponents* hub =
        hubTemplate ? Engine::Instantiate(*hubTemplate).GetComponent<Tandor::RaceComponents>() : nullptr;
    if (hub == nullptr) {
        Fail("no race hub template \"RaceComponents\"");
        co_return;
    }
    co_await Engine::NextFrame();

    for (MeshCombiner* combiner : Engine::SceneManager::FindComponents<MeshCombiner>())
        combiner->Combine();
    co_await Engine::NextFrame();

    // What would be collected here is already gone: nothing in the load leaves garbage behind.
    co_await Engine::NextFrame();

    Track* track = Engine::SceneManager::FindComponent<Track>();
    if (track == nullptr) {
        Fail("the scene \"" + sceneName + "\" has no track");
        Engine::Object::Destroy(&hub->GetSceneObject());
        co_return;
    }
    for (Engine::AudioEventTrigger* sound :
         track->GetSceneObject().GetComponentsInChildren<Engine::AudioEventTrigger>(false))
        sound->Post();
    const CollisionSystemOverride* choice = Engine::SceneManager::FindComponent<CollisionSystemOverride>();
    // The scene's override decides, with EngineColliders when it has none.
    const CollisionSystems collision = choice ? choice->CollisionSystem : CollisionSystems::EngineColliders;
    if (!hub->OnRaceLoaded(RaceConfig, track, collision)) {
        Fail("the race could not be wired (see the log)");
        Engine::Object::Destroy(&hub->GetSceneObject());
        co_return;
    }
    hub->ResetRace();
    // Set before State, so whoever sees LoadingFinished also finds the hub.
    RaceComponents = hub;
    State = States::LoadingFinished;
    Progress = 1;
}

} // namespace Tandor
