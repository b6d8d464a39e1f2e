/// Shows or hides one overlay: the base state machine that the screen manager runs, and the
/// frame-counting, fading and timeline-driven looks. Overlay transitions never block screen ones;
/// a show waits while the overlay is still going out, a hide while it is still coming in.
#pragma once
#include "engine/scene/Asset.h"
#include "framework/ui/IUITransitionController.h"
#include "framework/ui/UIOverlayController.h"

#include <memory>
#include <string>

namespace Engine {
class CanvasGroup;
}

namespace Vantle {

class PlayablesController;

/// The screen manager's overlay list, as seen by one overlay's transition.
class IUIOverlayControllerModifier {
public:
    virtual ~IUIOverlayControllerModifier() = default;
    virtual UIOverlayController* OverlayController() const = 0;
    virtual void InsertOverlay() = 0;
    virtual void RemoveOverlay() = 0;
};

class UIOverlayTransitionController : public Engine::Asset, public IUITransitionController {
public:
    enum class TransitionState { None = 0, TransitionOut = 1, TransitionIn = 2, Complete = 3 };

    explicit UIOverlayTransitionController(std::string name = {}) : Engine::Asset(std::move(name)) {}

    static std::unique_ptr<UIOverlayTransitionController>
    Instantiate(std::unique_ptr<IUIOverlayControllerModifier> controllerModifier,
                const UIOverlayTransitionController& transitionController, bool show);

    bool IsComplete() const override { return mTransitionState == TransitionState::Complete; }
    bool IsBlocking() const override { return false; }
    bool StartTransition() override;
    void Cleanup() override {}
    bool Update() override;

    UIOverlayController* OverlayController() const {
        return mControllerModifier ? mControllerModifier->OverlayController() : nullptr;
    }
    /// A show, not a hide.
    bool Shows() const { return mTransitionState == TransitionState::TransitionIn; }

    static void Describe(Engine::FieldTable<UIOverlayTransitionController>& fields) { (void)fields; }

protected:
    virtual void OnBeginTransitionIn() {}
    virtual void OnBeginTransitionOut() {}
    virtual bool OnUpdateTransitionOut() = 0;
    virtual bool OnUpdateTransitionIn() = 0;

private:
    std::unique_ptr<IUIOverlayControllerModifier> mControllerModifier;
    TransitionState mTransitionState = TransitionState::Complete;
};

class SnapOverlayTransitionController : public UIOverlayTransitionController {
public:
    using UIOverlayTransitionController::UIOverlayTransitionController;
    int _frameDelay = 0;
    static void Describe(Engine::FieldTable<SnapOverlayTransitionController>& fields);

protected:
    bool OnUpdateTransitionOut() override { return ++mFramesDelayed >= _frameDelay; }
    bool OnUpdateTransitionIn() override { return --mFramesDelayed <= 0; }

private:
    int mFramesDelayed = 0;
};

/// Fades the overlay view's canvas group over real time.
class CanvasAlphaOverlayTransitionController : public UIOverlayTransitionController {
public:
    enum class FadeDirection { In = 0, Out = 1 };
    using UIOverlayTransitionController::UIOverlayTransitionController;
    float _fadeInLength = 1;  ///< Seconds.
    float _fadeOutLength = 1; ///< Seconds.
    float _targetAlpha = 1;   ///< 0 to 1.
    static void Describe(Engine::FieldTable<CanvasAlphaOverlayTransitionController>& fields);

protected:
    void OnBeginTransitionIn() override { StartFade(FadeDirection::In); }
    void OnBeginTransitionOut() override { StartFade(FadeDirection::Out); }
    bool OnUpdateTransitionOut() override { return Advance(); }
    bool OnUpdateTransitionIn() override { return Advance(); }

private:
    void StartFade(FadeDirection direction);
    bool Advance();
    Engine::CanvasGroup* mCanvasGroup = nullptr;
    FadeDirection mDirection = FadeDirection::In;
    float mAlpha = 1;
    float mFadeDuration = 0; ///< Seconds elapsed.
    float mFadeLength = 1;   ///< Seconds.
};

/// Plays segments named after the overlay's states on its animated view.
class AnimatedOverlayTransitionController : public UIOverlayTransitionController {
public:
    using UIOverlayTransitionController::UIOverlayTransitionController;
    std::string _hiddenState = "Hidden";
    std::string _transitioningInState = "TransitioningIn";
    std::string _hasFocusState = "HasFocus";
    std::string _transitioningOutState = "TransitioningOut";
    static void Describe(Engine::FieldTable<AnimatedOverlayTransitionController>& fields);

protected:
    void OnBeginTransitionIn() override { Begin(_transitioningInState, _hasFocusState); }
    void OnBeginTransitionOut() override { Begin(_transitioningOutState, _hiddenState); }
    bool OnUpdateTransitionIn() override { return Follow(_hasFocusState); }
    bool OnUpdateTransitionOut() override { return Follow(_hiddenState); }

private:
    void Begin(const std::string& playing, const std::string& finishing);
    bool Follow(const std::string& finishing);
    Engine::Handle<PlayablesController> mPlayablesController;
};

} // namespace Vantle
