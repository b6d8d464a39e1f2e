/// Carries out one transition request on the controller tree: decides which controllers go out,
/// lose focus, regain focus or come in, in which order, and drives their life cycles. A template
/// configured as data is cloned for every request; subclasses only say when each visual phase is
/// over, and may start effects as each phase begins.
#pragma once
#include "engine/scene/Asset.h"
#include "framework/ui/IUITransitionController.h"
#include "framework/ui/UIViewController.h"

#include <memory>
#include <vector>

namespace Vantle {

class UIScreenManager;

/// The screen manager's stack of root controllers, as a transition changes it.
class IUIRootHeirachyModifier {
public:
    virtual ~IUIRootHeirachyModifier() = default;
    virtual UIScreenManager* ScreenManager() const = 0;
    virtual UIViewController* CurrentRoot() const = 0;
    /// A new root whose first child is `initialController`, added with `transition`.
    virtual void Push(UIViewController* initialController, UITransitionController* transition) = 0;
    /// Removes every child stack of the current root through `acting`, last first, then the root.
    virtual void Pop(IUIViewControllerHeirarchyModifier* acting) = 0;
};

class UITransitionController : public Engine::Asset, public IUITransitionController {
public:
    enum class TransitionState {
        None = 0,
        TransitionOut = 1,
        Defocus = 2,
        StealFocus = 3,
        TransitionIn = 4,
        Focus = 5,
        Complete = 6
    };

    explicit UITransitionController(std::string name = {}) : Engine::Asset(std::move(name)) {}

    /// A ready clone of the request's template, or null (logged) when the request is invalid.
    static std::unique_ptr<UITransitionController>
    Instantiate(std::unique_ptr<IUIRootHeirachyModifier> root,
                std::unique_ptr<IUIViewControllerHeirarchyModifier> acting,
                const UITransitionProperties& properties);

    bool IsComplete() const override { return mTransitionState == TransitionState::Complete; }
    bool IsBlocking() const override { return mProperties.Block; }
    bool StartTransition() override;
    /// The screen manager owns the clone and drops it after this.
    void Cleanup() override {}
    bool Update() override;

    virtual bool WaitForOutTransition() const { return true; }
    TransitionState State() const { return mTransitionState; }

    static void Describe(Engine::FieldTable<UITransitionController>& fields) { (void)fields; }

protected:
    virtual void OnBeginDefocus() {}
    virtual void OnBeginTransitionOut() {}
    virtual void OnBeginRegainFocus() {}
    virtual void OnBeginTransitionIn() {}
    virtual bool OnUpdateTransitionOut() = 0;
    virtual bool OnUpdateLosingFocus() = 0;
    virtual bool OnUpdateRegainingFocus() = 0;
    virtual bool OnUpdateTransitionIn() = 0;

    const UITransitionProperties& Properties() const { return mProperties; }
    UIViewController* InController() const { return mInController; }
    /// The out stack top first, or else the single out controller (which may be null).
    std::vector<UIViewController*> OutControllers() const;
    bool ControllerIsCurrentRoot(const UIViewController* controller) const;
    UIScreenManager* ScreenManager() const { return mScreenManager; }

private:
    void SetUp();
    void BeginTransitionOut();
    void BeginDefocus(TransitionState state);
    void BeginTransitionIn();
    void BeginRegainFocus();
    void EndLosingFocus();
    void TransitionedOut();
    void EndRegainFocus();
    void EndTransitionIn();
    void KeepBelowCoveredParent();
    void ReleaseDeferredViews();

    UIScreenManager* mScreenManager = nullptr;
    UITransitionProperties mProperties;
    UIControllerStack* mOutControllerStack = nullptr;
    UIViewController* mOutController = nullptr;
    UIViewController* mInController = nullptr;
    std::unique_ptr<IUIRootHeirachyModifier> mRootHeirarchyModifier;
    std::unique_ptr<IUIViewControllerHeirarchyModifier> mActingControllerHeirarchy;
    TransitionState mTransitionState = TransitionState::Complete;
};

/// Ends each phase after a number of updates; one counter serves the whole transition.
class SnapTransitionController : public UITransitionController {
public:
    using UITransitionController::UITransitionController;
    int _frameDelay = 0;

    static void Describe(Engine::FieldTable<SnapTransitionController>& fields);

protected:
    bool OnUpdateTransitionOut() override { return ++mFramesDelayed >= _frameDelay; }
    bool OnUpdateLosingFocus() override { return ++mFramesDelayed >= _frameDelay; }
    bool OnUpdateRegainingFocus() override { return --mFramesDelayed <= 0; }
    bool OnUpdateTransitionIn() override { return --mFramesDelayed <= 0; }

private:
    int mFramesDelayed = 0;
};

} // namespace Vantle
