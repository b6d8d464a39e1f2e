/*
 * Runs the show or hide of one overlay and supplies the fading and timeline-driven looks.
 * Instantiate copies a template and fixes the direction, StartTransition checks the overlay's
 * state and begins, and Update asks the derived class each time whether its look has ended. The
 * transition's own state and the overlay's state are kept in step, and a mismatch ends the
 * transition. Exceptions are logged and turn into a null result or a completed transition, so they
 * do not reach the caller.
 */
#include "framework/ui/UIOverlayTransitionController.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Logger.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIAnimatedView.h"

#include <stdexcept>

namespace Vantle {

// Works on a copy, so the template keeps no modifier or progress from a single run. Returns null
// when the copy fails, and the modifier passed in is then destroyed with its parameter.
std::unique_ptr<UIOverlayTransitionController>
UIOverlayTransitionController::Instantiate(std::unique_ptr<IUIOverlayControllerModifier> controllerModifier,
                                           const UIOverlayTransitionController& transitionController,
                                           bool show) {
    try {
        std::unique_ptr<Engine::Asset> copy = Engine::InstantiateAsset(transitionController);
        // Checked while `copy` still owns the object, so a wrong type is freed by the throw; after
        // this the static_cast below is valid.
        if (!dynamic_cast<UIOverlayTransitionController*>(copy.get()))
            throw std::logic_error("Overlay transition template copied into another type");
        std::unique_ptr<UIOverlayTransitionController> clone(
            static_cast<UIOverlayTransitionController*>(copy.release()));
        clone->mControllerModifier = std::move(controllerModifier);
        // The direction is stored as the state before anything has begun; StartTransition reads it
        // to choose its branch.
        clone->mTransitionState = show ? TransitionState::TransitionIn : TransitionState::TransitionOut;
        return clone;
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return nullptr;
    }
}

// False means the overlay is still moving the other way and the start should be tried again later.
// True means that it began or ended in an error, which leaves the state Complete so that it is not
// retried.
bool UIOverlayTransitionController::StartTransition() {
    using OverlayState = UIOverlayController::ViewState;
    try {
        UIOverlayController* overlay = OverlayController();
        if (!overlay) throw std::logic_error("Overlay transition without an overlay");
        if (mTransitionState == TransitionState::TransitionIn) {
            switch (overlay->State()) {
            case OverlayState::TransitioningIn:
            case OverlayState::HasFocus:
                throw std::logic_error(Logger::Fill("Attempting to start an in transition on an overlay "
                                                    "controller {0} already transitioned in.",
                                                    overlay->Name));
            case OverlayState::TransitioningOut:
                // Nothing has been changed yet, so a later call can start the show once the
                // overlay is Hidden.
                return false;
            case OverlayState::Hidden:
                // The overlay is listed before its hook and OnBeginTransitionIn run, since the
                // looks read its view there.
                mControllerModifier->InsertOverlay();
                overlay->BeforeTransitionIn();
                mTransitionState = TransitionState::TransitionIn;
                OnBeginTransitionIn();
                break;
            }
        } else if (mTransitionState == TransitionState::TransitionOut) {
            switch (overlay->State()) {
            case OverlayState::Hidden:
            case OverlayState::TransitioningOut:
                throw std::logic_error(Logger::Fill("Attempting to start an out transition on an overlay "
                                                    "controller {0} already transitioned out.",
                                                    overlay->Name));
            case OverlayState::TransitioningIn:
                // The hide waits in the same way until the overlay has focus.
                return false;
            case OverlayState::HasFocus:
                overlay->BeforeTransitionOut();
                mTransitionState = TransitionState::TransitionOut;
                OnBeginTransitionOut();
                break;
            }
        }
    } catch (const std::exception& e) {
        Logger::LogException(e);
        mTransitionState = TransitionState::Complete;
    }
    return mTransitionState != TransitionState::None;
}

// Returns true once the transition is over, whether it ran to its end, was cut short or failed.
bool UIOverlayTransitionController::Update() {
    using OverlayState = UIOverlayController::ViewState;
    try {
        UIOverlayController* overlay = OverlayController();
        if (mTransitionState == TransitionState::TransitionOut) {
            // Something else, such as ForceHidden, has moved the overlay on, so the transition
            // ends without calling the hook or removing the overlay.
            if (overlay->State() != OverlayState::TransitioningOut) {
                mTransitionState = TransitionState::Complete;
            } else if (OnUpdateTransitionOut()) {
                // The out-complete hook comes before the removal, because OnRemovedFromHeirarchy
                // clears the view and manager that the hook may use.
                overlay->TransitionOutComplete();
                mTransitionState = TransitionState::Complete;
                mControllerModifier->RemoveOverlay();
            }
        }
        if (mTransitionState == TransitionState::TransitionIn) {
            // As with a hide, an overlay no longer coming in ends the transition without its hook.
            if (overlay->State() != OverlayState::TransitioningIn) {
                mTransitionState = TransitionState::Complete;
            } else if (OnUpdateTransitionIn()) {
                overlay->TransitionInComplete();
                mTransitionState = TransitionState::Complete;
            }
        }
    } catch (const std::exception& e) {
        Logger::LogException(e);
        mTransitionState = TransitionState::Complete;
    }
    return mTransitionState == TransitionState::Complete;
}

void SnapOverlayTransitionController::Describe(Engine::FieldTable<SnapOverlayTransitionController>& fields) {
    fields.Base<UIOverlayTransitionController>();
    fields.Add("_frameDelay", &SnapOverlayTransitionController::_frameDelay);
}

// Captures what the fade needs at its start. A hide fades from the alpha found here, so a
// half-transparent view does not jump to full first.
void CanvasAlphaOverlayTransitionController::StartFade(FadeDirection direction) {
    UIOverlayController* overlay = OverlayController();
    mCanvasGroup = overlay && overlay->View() ? overlay->View()->CanvasGroup() : nullptr;
    mAlpha = mCanvasGroup ? mCanvasGroup->Alpha : 1;
    mDirection = direction;
    mFadeDuration = 0;
    mFadeLength = direction == FadeDirection::In ? _fadeInLength : _fadeOutLength;
}

bool CanvasAlphaOverlayTransitionController::Advance() {
    // Without a canvas group there is nothing to fade, so the first update ends the transition.
    if (!mCanvasGroup) return true;
    // Unscaled time keeps the fade running while game time is paused. The cap makes the last step
    // land exactly on the end value: with length 0.5 and a frame ending at 0.52, the elapsed time
    // becomes 0.5 and the fraction 1.
    mFadeDuration = std::min(mFadeDuration + Engine::Time::UnscaledDeltaTime(), mFadeLength);
    // A zero length ends at once on the end value.
    float f = mFadeLength > 0 ? mFadeDuration / mFadeLength : 1.0f;
    // A hide from alpha 0.8 over 0.5 seconds is at 0.4 after 0.25 seconds; a show starts from 0
    // whatever alpha was captured.
    mCanvasGroup->Alpha = mDirection == FadeDirection::Out ? Engine::Mathf::Lerp(mAlpha, 0.0f, f)
                                                           : Engine::Mathf::Lerp(0.0f, _targetAlpha, f);
    return mFadeDuration >= mFadeLength;
}

void CanvasAlphaOverlayTransitionController::Describe(
    Engine::FieldTable<CanvasAlphaOverlayTransitionController>& fields) {
    fields.Base<UIOverlayTransitionController>();
    fields.Add("_fadeInLength", &CanvasAlphaOverlayTransitionController::_fadeInLength);
    fields.Add("_fadeOutLength", &CanvasAlphaOverlayTransitionController::_fadeOutLength);
    fields.Add("_targetAlpha", &CanvasAlphaOverlayTransitionController::_targetAlpha);
}

// Starts the moving segment and remembers the player only if that worked. An empty handle tells
// Follow that there is nothing to wait for.
void AnimatedOverlayTransitionController::Begin(const std::string& playing, const std::string& finishing) {
    // Cleared first, so each early return below leaves the transition free to end at once.
    mPlayablesController = nullptr;
    UIOverlayController* overlay = OverlayController();
    UIView* view = overlay ? overlay->View() : nullptr;
    if (!view || !view->Enabled()) return;
    auto* animated = dynamic_cast<IUIAnimatedView*>(view);
    PlayablesController* playables = animated ? animated->Playables() : nullptr;
    if (!playables) return;
    if (playables->TryPlay(playing))
        mPlayablesController = playables;
    else
        playables->TryPlay(finishing);
}

bool AnimatedOverlayTransitionController::Follow(const std::string& finishing) {
    if (!mPlayablesController) return true;
    if (!mPlayablesController.Get().IsFinished()) return false;
    // The moving segment is over, so the resting one takes its place: a show plays
    // _transitioningInState and then _hasFocusState. The result is ignored, so a missing resting
    // segment does not hold up the transition.
    mPlayablesController.Get().TryPlay(finishing);
    return true;
}

void AnimatedOverlayTransitionController::Describe(
    Engine::FieldTable<AnimatedOverlayTransitionController>& fields) {
    fields.Base<UIOverlayTransitionController>();
    fields.Add("_hiddenState", &AnimatedOverlayTransitionController::_hiddenState);
    fields.Add("_transitioningInState", &AnimatedOverlayTransitionController::_transitioningInState);
    fields.Add("_hasFocusState", &AnimatedOverlayTransitionController::_hasFocusState);
    fields.Add("_transitioningOutState", &AnimatedOverlayTransitionController::_transitioningOutState);
}

} // namespace Vantle
