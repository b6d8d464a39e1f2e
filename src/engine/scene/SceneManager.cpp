#include "engine/scene/SceneManager.h"

#include "engine/scene/ErrorReport.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

namespace {
struct State {
    std::vector<std::unique_ptr<Scene>> Scenes;
    std::unique_ptr<Scene> Kept;
    Scene* Active = nullptr;
    Scene* Building = nullptr;
};
State& S() {
    static State state;
    return state;
}
} // namespace

Scene& SceneManager::GetActiveScene() {
    State& s = S();
    if (s.Active == nullptr) {
        if (s.Scenes.empty()) s.Scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
        s.Active = s.Scenes.front().get();
    }
    return *s.Active;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded()) {
        ErrorReport::Error("cannot make the unloaded scene '" + scene.Name + "' active");
        return;
    }
    S().Active = &scene;
}

Scene& SceneManager::CreateScene(std::string name) {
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
    if (root.GetScene() == &kept || root.IsDestroyed()) return;
    Scene* from = root.GetScene();
    auto it =
        std::find_if(from->mRoots.begin(), from->mRoots.end(), [&](auto& r) { return r.get() == &root; });
    if (it == from->mRoots.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from->mRoots.erase(it);
    owned->SetSceneRecursive(&kept);
    kept.mRoots.push_back(std::move(owned));
}

Scene& SceneManager::SceneForNewObjects() {
    return S().Building != nullptr ? *S().Building : GetActiveScene();
}

void SceneManager::UnloadNow(Scene& scene) {
    State& s = S();
    scene.DestroyAllObjects();
    scene.mLoaded = false;
    scene.Life()->Destroyed = true;
    auto it = std::find_if(s.Scenes.begin(), s.Scenes.end(), [&](auto& p) { return p.get() == &scene; });
    if (it == s.Scenes.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    s.Scenes.erase(it);
    if (s.Active == &scene) s.Active = s.Scenes.empty() ? nullptr : s.Scenes.front().get();
}

void SceneManager::Reset() {
    State& s = S();
    while (!s.Scenes.empty())
        UnloadNow(*s.Scenes.back());
    if (s.Kept != nullptr) {
        s.Kept->DestroyAllObjects();
        s.Kept.reset();
    }
    s.Active = nullptr;
    s.Building = nullptr;
}

} // namespace Engine
