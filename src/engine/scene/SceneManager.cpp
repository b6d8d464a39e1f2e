/*
 * Keeps the process-wide list of scenes and runs loads and unloads on it, either at once or from a
 * queue that Tick drains in request order. A name is resolved to a builder when the load is
 * requested. Activate then creates the scene, directs new roots into it while the builder runs,
 * and raises SceneLoaded. Scenes leave the list through UnloadNow, which runs the destruction
 * hooks before it raises SceneUnloaded. Kept objects live in a separate scene outside the list, so
 * a single load does not reach them.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/LogException.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <deque>
#include <map>

namespace Engine {

namespace {
// A load uses Mode and Builder. An unload uses UnloadTarget, a shared life record instead of a
// scene pointer, because an earlier operation may free the scene while this one waits.
struct PendingOperation {
    std::shared_ptr<AsyncOperation> Operation;
    LoadSceneMode Mode = LoadSceneMode::Single;
    SceneManager::SceneBuilder Builder;
    std::shared_ptr<detail::ObjectLife> UnloadTarget;
};

struct State {
    std::vector<std::unique_ptr<Scene>> Scenes;
    // Held outside Scenes, so counting, lookup by name and single loads pass it by.
    std::unique_ptr<Scene> Kept;
    // Not owning; UnloadNow moves it to another scene before the active one is freed.
    Scene* Active = nullptr;
    // The innermost scene whose builder is running, or null.
    Scene* Building = nullptr;
    // The transparent comparison lets Resolve search by string_view without making a string.
    std::map<std::string, SceneManager::SceneBuilder, std::less<>> Builders;
    std::vector<SceneManager::SceneLoader> Loaders;
    std::deque<PendingOperation> Pending;
};
State& S() {
    // Never destroyed: scenes still loaded at exit would run their components' destruction hooks
    // against engine state that static destruction has already torn down.
    static State& state = *new State;
    return state;
}
} // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    if (!builder) {
        Log::Error("scene '" + name + "' registered without a builder");
        return;
    }
    // Registering a name again replaces its builder, but a load already queued keeps the copy it
    // resolved.
    S().Builders[std::move(name)] = std::move(builder);
}

void SceneManager::AddLoader(SceneLoader loader) {
    if (loader) S().Loaders.push_back(std::move(loader));
}

// Registered builders win over loaders, and loaders are asked in the order they were added. One
// that throws is logged and the next is asked, so a single bad loader does not hide the others.
SceneManager::SceneBuilder SceneManager::Resolve(std::string_view name) {
    auto& builders = S().Builders;
    if (auto it = builders.find(name); it != builders.end()) return it->second;
    for (const auto& loader : S().Loaders) {
        try {
            if (SceneBuilder builder = loader(name)) return builder;
        } catch (...) {
            detail::LogException("loading scene '" + std::string(name) + "'", std::current_exception());
        }
    }
    return {};
}

bool SceneManager::HasScene(std::string_view name) {
    // For an unregistered name this runs the loaders just as a load would, then discards the
    // builder.
    return static_cast<bool>(Resolve(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>(AsyncOperation::Kinds::Load, std::string(name));
    // Resolved now and not on activation, so an unknown name fails at once and later changes to
    // the builders do not affect this load.
    SceneBuilder builder = Resolve(name);
    if (!builder) {
        Log::Error("no scene is known by the name '" + std::string(name) + "'");
        operation->Finish(nullptr, false);
        return operation;
    }
    S().Pending.push_back({operation, mode, std::move(builder), nullptr});
    return operation;
}

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    SceneBuilder builder = Resolve(name);
    if (!builder) {
        Log::Error("no scene is known by the name '" + std::string(name) + "'");
        return nullptr;
    }
    // Not passed on to the caller: when the builder throws, Activate logs it and the partly built
    // scene stays loaded and is returned.
    bool succeeded = false;
    return Activate(name, builder, mode, succeeded);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto operation = std::make_shared<AsyncOperation>(AsyncOperation::Kinds::Unload, scene.Name);
    // The kept scene also has its loaded flag set, so it has to be ruled out by address.
    if (!scene.IsLoaded() || &scene == S().Kept.get()) {
        Log::Error("scene '" + scene.Name + "' cannot be unloaded: it is not a loaded scene");
        operation->Finish(nullptr, false);
        return operation;
    }
    // The mode is only a filler here; Tick reads it for loads alone.
    S().Pending.push_back({operation, LoadSceneMode::Additive, {}, scene.Life()});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // Where several scenes share the name, the earliest loaded one is unloaded.
    if (Scene* scene = GetSceneByName(name)) return UnloadSceneAsync(*scene);
    auto operation = std::make_shared<AsyncOperation>(AsyncOperation::Kinds::Unload, std::string(name));
    Log::Error("no loaded scene is named '" + std::string(name) + "'");
    operation->Finish(nullptr, false);
    return operation;
}

// Returns null when the builder or a SceneLoaded listener has unloaded the new scene. `succeeded`
// tells only whether the builder ran without throwing, so Tick checks both.
Scene* SceneManager::Activate(std::string_view name, const SceneBuilder& builder, LoadSceneMode mode,
                              bool& succeeded) {
    State& s = S();
    if (mode == LoadSceneMode::Single && s.Building != nullptr) {
        // Unloading everything now would pull the scene being built out from under its builder.
        Log::Error("scene '" + std::string(name) + "' is loaded alongside '" + s.Building->Name +
                   "': a single load cannot run while a scene is being built");
        mode = LoadSceneMode::Additive;
    }
    // UnloadNow erases the scene it is given, so the list shrinks from the newest end. Testing for
    // empty each time also catches scenes that destruction hooks add.
    if (mode == LoadSceneMode::Single)
        while (!s.Scenes.empty())
            UnloadNow(*s.Scenes.back());
    s.Scenes.push_back(std::unique_ptr<Scene>(new Scene(std::string(name))));
    Scene& scene = *s.Scenes.back();
    // Set before the builder runs, so code in the builder already sees the new scene as active. An
    // additive load takes the role only when nobody holds it.
    if (mode == LoadSceneMode::Single || s.Active == nullptr) s.Active = &scene;
    // The record outlasts the scene, so it can still be asked after foreign code may have freed
    // the scene.
    auto life = scene.Life();
    // Builders may load scenes themselves. If A's builder loads B, Building goes from A to B and
    // back to A, so A's later roots still land in A.
    Scene* outer = s.Building;
    s.Building = &scene;
    succeeded = true;
    {
        // The scope closes before Building is restored, so roots created by the delayed Awake and
        // OnEnable calls still go into this scene.
        SceneObject::CreationScope scope;
        try {
            builder(scene);
        } catch (...) {
            detail::LogException("building scene '" + std::string(name) + "'", std::current_exception());
            succeeded = false;
        }
    }
    s.Building = outer;
    if (!life->Alive()) return nullptr;
    SceneLoaded().Invoke(scene);
    return life->Alive() ? &scene : nullptr;
}

void SceneManager::Tick() {
    State& s = S();
    // Every pending load becomes ready; then operations finish in the order they were asked
    // for, stopping at the first load that is held back.
    for (auto& pending : s.Pending) {
        AsyncOperation& operation = *pending.Operation;
        if (operation.mKind == AsyncOperation::Kinds::Load && !operation.mReady) {
            operation.mReady = true;
            operation.mProgress = 0.9f;
        }
    }
    // A held load also blocks what is queued behind it: with load A held, then unload B and load
    // C, neither B nor C proceeds until A may activate. Unloads need no ready mark, so one
    // requested during this pass can still run in it.
    while (!s.Pending.empty()) {
        PendingOperation& head = s.Pending.front();
        bool isLoad = head.Operation->mKind == AsyncOperation::Kinds::Load;
        // A load asked for during this pass (by a builder or a completion) is ready next frame.
        if (isLoad && (!head.Operation->mReady || !head.Operation->AllowSceneActivation)) break;
        // Taken off the queue before any hook or builder runs, since those may add operations or
        // clear the queue through Reset, and `head` must not be used after that.
        PendingOperation pending = std::move(head);
        s.Pending.pop_front();
        AsyncOperation& operation = *pending.Operation;
        if (operation.mKind == AsyncOperation::Kinds::Unload) {
            // When the same scene was queued for unloading twice, the second operation finds it
            // gone and finishes as failed.
            bool present = pending.UnloadTarget != nullptr && pending.UnloadTarget->Target != nullptr &&
                           static_cast<Scene*>(pending.UnloadTarget->Target)->IsLoaded();
            if (present) UnloadNow(*static_cast<Scene*>(pending.UnloadTarget->Target));
            operation.Finish(nullptr, present);
            continue;
        }
        bool succeeded = false;
        Scene* scene = Activate(operation.mSceneName, pending.Builder, pending.Mode, succeeded);
        operation.Finish(scene, succeeded && scene != nullptr);
    }
}

Scene& SceneManager::GetActiveScene() {
    State& s = S();
    if (s.Active == nullptr) {
        // Scenes made by CreateScene do not become active by themselves, so the oldest loaded one
        // is adopted here before an empty one is made.
        if (s.Scenes.empty()) s.Scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
        s.Active = s.Scenes.front().get();
    }
    return *s.Active;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded() || &scene == S().Kept.get()) {
        Log::Error("scene '" + scene.Name + "' cannot be made active");
        return;
    }
    S().Active = &scene;
}

Scene& SceneManager::CreateScene(std::string name) {
    // No builder runs, SceneLoaded is not raised and the active scene is unchanged.
    S().Scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    return *S().Scenes.back();
}

size_t SceneManager::SceneCount() {
    return S().Scenes.size();
}

Scene* SceneManager::GetSceneAt(size_t index) {
    return index < S().Scenes.size() ? S().Scenes[index].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : S().Scenes)
        if (scene->Name == name) return scene.get();
    return nullptr;
}

Scene& SceneManager::KeptScene() {
    State& s = S();
    if (s.Kept == nullptr) s.Kept = std::unique_ptr<Scene>(new Scene("KeptAcrossLoads"));
    return *s.Kept;
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
    SceneObject& root = object.Root();
    Scene& kept = KeptScene();
    // An object that is already kept stays where it is, so repeated calls do not change the order
    // of kept roots.
    if (root.GetScene() == &kept || root.IsDestroyed()) return;
    Scene* from = root.GetScene();
    auto it =
        std::find_if(from->mRoots.begin(), from->mRoots.end(), [&](auto& r) { return r.get() == &root; });
    if (it == from->mRoots.end()) return;
    // Ownership is taken out first; erasing an entry that still owned the root would delete it.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from->mRoots.erase(it);
    owned->SetSceneRecursive(&kept);
    kept.mRoots.push_back(std::move(owned));
}

Scene& SceneManager::SceneForNewObjects() {
    // The scene being built comes first, so an additive load fills its own scene while another one
    // stays active.
    return S().Building != nullptr ? *S().Building : GetActiveScene();
}

std::vector<Scene*> SceneManager::QueryOrder() {
    std::vector<Scene*> order;
    for (auto& scene : S().Scenes)
        order.push_back(scene.get());
    // Kept objects come last, so a loaded scene's object is found before a kept one of the same
    // name.
    if (S().Kept != nullptr) order.push_back(S().Kept.get());
    return order;
}

SceneObject* SceneManager::Find(std::string_view name) {
    SceneObject* found = nullptr;
    // The assignment inside the visitor both records the match and yields true, which makes Visit
    // report the hit.
    for (Scene* scene : QueryOrder())
        for (SceneObject* root : scene->GetRootObjects())
            if (root->Visit([&](SceneObject& o) { return o.Name == name && (found = &o); }, false))
                return found;
    return nullptr;
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    for (Scene* scene : QueryOrder())
        for (SceneObject* root : scene->GetRootObjects())
            if (root->Visit([&](SceneObject& o) { return o.Tag == tag && (found = &o); }, false))
                return found;
    return nullptr;
}

std::vector<SceneObject*> SceneManager::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    for (Scene* scene : QueryOrder())
        for (SceneObject* root : scene->GetRootObjects())
            root->Visit(
                [&](SceneObject& o) {
                    if (o.Tag == tag) found.push_back(&o);
                },
                false);
    return found;
}

Event<Scene&>& SceneManager::SceneLoaded() {
    static Event<Scene&> event;
    return event;
}

Event<Scene&>& SceneManager::SceneUnloaded() {
    static Event<Scene&> event;
    return event;
}

void SceneManager::UnloadNow(Scene& scene) {
    State& s = S();
    // Hooks run while the scene is still listed and marked as loaded, so they can look it up and
    // query it.
    scene.DestroyAllObjects();
    scene.mLoaded = false;
    auto it = std::find_if(s.Scenes.begin(), s.Scenes.end(), [&](auto& p) { return p.get() == &scene; });
    if (it == s.Scenes.end()) return;
    // Holds the scene until this method returns, so listeners below receive a live object although
    // it has left the list.
    std::unique_ptr<Scene> owned = std::move(*it);
    s.Scenes.erase(it);
    // Done before the event, so listeners already see the scene that takes over.
    if (s.Active == &scene) s.Active = s.Scenes.empty() ? nullptr : s.Scenes.front().get();
    SceneUnloaded().Invoke(scene);
    scene.Life()->Destroyed = true;
}

void SceneManager::Reset() {
    State& s = S();
    // Dropped operations are not finished, so their holders get no completion.
    s.Pending.clear();
    // Nobody listens to a reset: listeners may belong to whatever is being torn down.
    SceneLoaded().Clear();
    SceneUnloaded().Clear();
    while (!s.Scenes.empty())
        UnloadNow(*s.Scenes.back());
    // The kept scene goes after the loaded ones, so hooks of ordinary objects can still reach kept
    // objects.
    if (s.Kept != nullptr) {
        s.Kept->DestroyAllObjects();
        s.Kept.reset();
    }
    s.Active = nullptr;
    s.Building = nullptr;
    // Cleared after the hooks have run, so a hook that calls HasScene still gets an answer.
    s.Builders.clear();
    s.Loaders.clear();
}

} // namespace Engine
