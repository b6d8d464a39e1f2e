/*
 * Loads scenes in coroutines that check their operations once a frame. Activation is held back
 * when a load starts and allowed later, and the callback runs only after success. Arguments are
 * taken by value so that they survive the suspensions.
 */
#include "framework/tandor/SceneUtils.h"

#include "engine/scene/SceneManager.h"

namespace Tandor {

using Engine::LoadSceneMode;
using Engine::SceneManager;

bool SceneUtils::SceneIsLoaded(const std::string& sceneName) {
    Engine::Scene* scene = SceneManager::GetSceneByName(sceneName);
    return scene != nullptr && scene->IsLoaded();
}

Engine::Task SceneUtils::LoadSceneAsynchronously(std::string sceneName, bool additive,
                                                 std::function<void()> onFinishAction) {
    auto operation =
        SceneManager::LoadSceneAsync(sceneName, additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
    operation->AllowSceneActivation = false;
    // Progress of 0.9 counts as ready while activation is held. Testing `IsDone` as well lets an
    // operation that ends early leave the loop.
    while (!operation->IsDone() && operation->Progress() < 0.9f)
        co_await Engine::NextFrame();
    operation->AllowSceneActivation = true;
    while (!operation->IsDone())
        co_await Engine::NextFrame();
    // A scene that could not be loaded was logged already; the finish action would report it loaded.
    if (operation->Succeeded() && onFinishAction) onFinishAction();
}

Engine::Task SceneUtils::LoadScenesAsynchronously(std::vector<std::string> scenes,
                                                  std::function<void()> onLoadedAction) {
    std::vector<std::shared_ptr<Engine::AsyncOperation>> operations;
    for (const std::string& name : scenes) {
        operations.push_back(SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive));
        operations.back()->AllowSceneActivation = false;
    }
    bool allLoaded = true;
    // Each scene must be done before the next may activate, which keeps list order. A failure only
    // cancels the callback, and the remaining scenes still activate. An empty list calls back at
    // once.
    for (auto& operation : operations) {
        operation->AllowSceneActivation = true;
        while (!operation->IsDone())
            co_await Engine::NextFrame();
        allLoaded = allLoaded && operation->Succeeded();
    }
    if (allLoaded && onLoadedAction) onLoadedAction();
}

} // namespace Tandor
