/// A controller that, once on screen, loads a scene alone plus additive scenes, reports progress,
/// activates them, preloads the views of given controllers, optionally waits for any press, and
/// then queues its post-load transition.
#pragma once
#include "framework/SceneField.h"
#include "framework/ui/UIViewController.h"

#include <memory>
#include <vector>

namespace Engine {
class AsyncOperation;
}

namespace Vantle {

class SwitchSceneLoader {
public:
    enum class SceneLoadingState {
        Idle = 0,
        Loading = 1,
        Activating = 2,
        Preloading = 3,
        Finalising = 4,
        WaitingForInput = 5,
        Complete = 6
    };
};

/// The parts of the switch that do not depend on the view's class.
class SwitchSceneCore {
public:
    using SceneLoadingState = SwitchSceneLoader::SceneLoadingState;

    SceneField _scene;
    std::vector<SceneField> _additiveScenes;
    bool _clearSceneViewCache = false;
    std::vector<Engine::Handle<UIViewController>> _preloadControllers;
    UITransitionProperties _postLoadTransition;
    bool _requireInput = false;

    float Progress = 0; ///< 0 to 1.
    SceneLoadingState LoadingState() const { return mSceneLoadingState; }

protected:
    void StartLoads();
    /// Returns true when the switch has ended and the post-load request should be queued.
    bool Advance(UIViewController& self, bool finalised);
    void ClearStaleViews(UIViewController& self);
    Engine::Task PreloadControllers(UIViewController& self);

    std::vector<std::shared_ptr<Engine::AsyncOperation>> mAsyncOperations;
    SceneLoadingState mSceneLoadingState = SceneLoadingState::Idle;
};

template <class T>
class SwitchSceneBaseController : public UIViewControllerOf<T>, public SwitchSceneCore {
public:
    using UIViewControllerOf<T>::UIViewControllerOf;

    static void Describe(Engine::FieldTable<SwitchSceneBaseController>& fields) {
        fields.template Base<UIViewControllerOf<T>>();
        fields.Add("_scene", &SwitchSceneBaseController::_scene);
        fields.Add("_additiveScenes", &SwitchSceneBaseController::_additiveScenes);
        fields.Add("_clearSceneViewCache", &SwitchSceneBaseController::_clearSceneViewCache);
        fields.Add("_preloadControllers", &SwitchSceneBaseController::_preloadControllers);
        fields.Add("_postLoadTransition", &SwitchSceneBaseController::_postLoadTransition);
        fields.Add("_requireInput", &SwitchSceneBaseController::_requireInput);
    }

protected:
    /// A derived screen holds the switch while this is false.
    virtual bool Finalised() { return true; }

    void OnTransitionInComplete() override { StartLoads(); }
    void OnUpdate() override {
        if (Advance(*this, mSceneLoadingState == SceneLoadingState::Finalising && Finalised()))
            this->Transition(_postLoadTransition);
    }
    void OnTransitionOutComplete() override { ClearStaleViews(*this); }
};

class SwitchSceneController final : public SwitchSceneBaseController<UIView> {
public:
    using SwitchSceneBaseController<UIView>::SwitchSceneBaseController;
    static void Describe(Engine::FieldTable<SwitchSceneController>& fields) {
        fields.Base<SwitchSceneBaseController<UIView>>();
    }
};

} // namespace Vantle
