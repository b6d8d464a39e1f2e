/// The loaded scenes: named scenes built by registered providers, single and additive loads
/// over frames, which scene is active, which objects outlive a load, and scene-wide queries.
#pragma once

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LoadSceneMode {
    Single,   ///< Unloads every loaded scene (not the kept objects) first.
    Additive, ///< Adds the scene; the active scene stays.
};

class SceneManager {
public:
    /// Fills a new, empty scene. It runs inside a creation scope, so Awake and OnEnable run
    /// once the whole scene is built.
    using SceneBuilder = std::function<void(Scene&)>;
    /// Asked for a name no registered builder has: a builder for it, or an empty one when the
    /// name is unknown to this loader (baked scene files come in this way).
    using SceneLoader = std::function<SceneBuilder(std::string_view name)>;

    static void RegisterScene(std::string name, SceneBuilder builder);
    static void AddLoader(SceneLoader loader);
    /// True when a builder is registered under the name or a loader knows it.
    static bool HasScene(std::string_view name);

    /// Loads over the coming frames: ready (0.9) in the next frame, activated as soon as
    /// allowed and every earlier load has activated. An unknown name is logged and gives an
    /// operation that is already done and failed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at once. Meant for tools, tests and start-up: a single load destroys the loaded
    /// scenes immediately, so never call it from a hook of an object it would destroy.
    static Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads in the next frame, running the destruction hooks of its objects.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    /// The scene new objects go into. When nothing is loaded an empty "Untitled" scene is made.
    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    /// An empty scene, loaded alongside the others.
    static Scene& CreateScene(std::string name);
    static size_t SceneCount();
    /// In load order; the scene of kept objects is not among them.
    static Scene* GetSceneAt(size_t index);
    static Scene* GetSceneByName(std::string_view name);
    static bool IsSceneLoaded(std::string_view name) { return GetSceneByName(name) != nullptr; }

    /// Moves the root above `object` into the scene that no load unloads.
    static void KeepAcrossLoads(SceneObject& object);
    /// The scene of kept objects, made on first use.
    static Scene& KeptScene();

    // Queries walk the loaded scenes in load order, then the kept objects; each scene's roots in
    // order, depth first, self first. Only objects active in the hierarchy count.
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
    /// Components on active objects (enabled or not).
    template <class T>
    static std::vector<T*> FindComponents();
    template <class T>
    static T* FindComponent();

    static Event<Scene&>& SceneLoaded();
    static Event<Scene&>& SceneUnloaded();

    /// Where `SceneObject::Create` puts a root: the scene being built, else the active one.
    static Scene& SceneForNewObjects();
    /// Moves the pending loads and unloads on; the frame loop calls it once a frame.
    static void Tick();
    /// Unloads everything at once, hooks included, and forgets builders, loaders and pending
    /// operations; for shutdown and tests.
    static void Reset();

private:
    static std::vector<Scene*> QueryOrder();
    static void UnloadNow(Scene& scene);
    static Scene* Activate(std::string_view name, const SceneBuilder& builder, LoadSceneMode mode,
                           bool& succeeded);
    static SceneBuilder Resolve(std::string_view name);
};

template <class T>
std::vector<T*> SceneManager::FindComponents() {
    std::vector<T*> found;
    for (Scene* scene : QueryOrder())
        for (SceneObject* root : scene->GetRootObjects())
            for (T* component : root->GetComponentsInChildren<T>())
                found.push_back(component);
    return found;
}

template <class T>
T* SceneManager::FindComponent() {
    for (Scene* scene : QueryOrder())
        for (SceneObject* root : scene->GetRootObjects())
            if (T* component = root->GetComponentInChildren<T>()) return component;
    return nullptr;
}

} // namespace Engine
