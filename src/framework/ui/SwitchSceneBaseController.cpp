/*
 * Runs a scene switch as a state machine that moves on as Advance is called. StartLoads queues the
 * load operations, then Advance takes them through loading, activation, optional view preloading
 * and an optional wait for input. The steps share mSceneLoadingState and mAsyncOperations, and
 * PreloadControllers is a task that moves the state on itself when it ends. Advance returns true
 * just on the call that reaches Complete.
 */
#include "framework/ui/SwitchSceneBaseController.h"

#include "engine/core/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UISystem.h"
#include "framework/application/IApplication.h"
#include "framework/ui/UIScreenManager.h"
#include "framework/ui/UIViewCache.h"

namespace Vantle {

void SwitchSceneCore::StartLoads() {
    Progress = 0;
    if (!_scene.SceneName().empty())
        mAsyncOperations.push_back(
            Engine::SceneManager::LoadSceneAsync(_scene.SceneName(), Engine::LoadSceneMode::Single));
    for (const SceneField& scene : _additiveScenes) {
        if (scene.SceneName().empty()) continue;
        auto operation =
            Engine::SceneManager::LoadSceneAsync(scene.SceneName(), Engine::LoadSceneMode::Additive);
        // Holds the additive scene back until the Activating state releases it.
        operation->AllowSceneActivation = false;
        mAsyncOperations.push_back(std::move(operation));
    }
    mSceneLoadingState = SceneLoadingState::Loading;
}

bool SwitchSceneCore::Advance(UIViewController& self, bool finalised) {
    switch (mSceneLoadingState) {
    case SceneLoadingState::Loading: {
        float sum = 0;
        bool below = false;
        for (const auto& operation : mAsyncOperations) {
            sum += operation->Progress();
            // Operations after the first one below 0.9 are not added to the sum. With 0.9 and then
            // 0.3 the sum is 1.2, the average 0.6 and Progress 0.6 / 0.8 = 0.75.
            if (operation->Progress() < 0.9f) {
                below = true;
                break;
            }
        }
        // Guards the division; with no operations `below` stays false and the state still moves
        // on.
        if (!mAsyncOperations.empty())
            Progress = Engine::Mathf::Clamp01(
                Engine::Mathf::InverseLerp(0.0f, 0.8f, sum / static_cast<float>(mAsyncOperations.size())));
        if (!below) mSceneLoadingState = SceneLoadingState::Activating;
        return false;
    }
    case SceneLoadingState::Activating: {
        for (const auto& operation : mAsyncOperations) {
            // A later scene is released only once those before it are done, so the single scene,
            // queued first, goes ahead of the additive ones.
            operation->AllowSceneActivation = true;
            if (!operation->IsDone()) return false;
        }
        Progress = 0.9f;
        UIScreenManager* manager = self.ScreenManager();
        if (!_scene.SceneName().empty() && manager && manager->ViewCache())
            manager->ViewCache()->CurrentScene = _scene.SceneName();
        if (!_preloadControllers.empty() && self.View()) {
            // Set before the task starts, because PreloadControllers ends by writing Finalising,
            // which a later write here could replace, leaving the switch stuck in Preloading.
            mSceneLoadingState = SceneLoadingState::Preloading;
            self.View()->StartTask(PreloadControllers(self));
        } else {
            mSceneLoadingState = SceneLoadingState::Finalising;
        }
        return false;
    }
    case SceneLoadingState::Finalising:
        if (!finalised) return false;
        Progress = 1;
        if (_requireInput) {
            mSceneLoadingState = SceneLoadingState::WaitingForInput;
            return false;
        }
        mSceneLoadingState = SceneLoadingState::Complete;
        return true;
    case SceneLoadingState::WaitingForInput: {
        Engine::Input& input = Engine::UISystem::Main().Input().Device();
        if (!input.AnyKeyDown()) return false;
        mSceneLoadingState = SceneLoadingState::Complete;
        return true;
    }
    // Idle and Complete do nothing, and Preloading waits for its task to change the state.
    default:
        return false;
    }
}

Engine::Task SwitchSceneCore::PreloadControllers(UIViewController& self) {
    UIScreenManager* manager = self.ScreenManager();
    for (const auto& controller : _preloadControllers) {
        if (!controller || !manager || !manager->ViewCache()) continue;
        UIView* view = manager->ViewCache()->CreateReference(controller.Get().LoadOption(),
                                                             controller.Get().ViewObject());
        // Views load one after another; a null view is passed over.
        if (view) co_await view->Load(false);
    }
    mSceneLoadingState = SceneLoadingState::Finalising;
}

void SwitchSceneCore::ClearStaleViews(UIViewController& self) {
    if (!_clearSceneViewCache) return;
    UIScreenManager* manager = self.ScreenManager();
    if (!manager) return;
    UIViewCache* cache = manager->ViewCache();
    if (!cache) return;
    if (manager->Application)
        manager->Application->StartTask(cache->DestroyAll(true));
    else
        cache->StartTask(cache->DestroyAll(true));
}

} // namespace Vantle
