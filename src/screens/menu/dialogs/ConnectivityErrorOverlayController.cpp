/*
 * Keeps the connecting overlay up until its opener resolves it. Resolve only records the outcome;
 * OnUpdate carries it out once the overlay has the focus, hiding at once on success or playing the
 * error clip and hiding when that ends.
 */
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"

#include "engine/core/Log.h"
#include "framework/ui/UIScreenManager.h"
#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

void ConnectivityErrorOverlayController::Resolve(std::optional<std::string> localisedErrorMessage) {
    mResolveWhenAble = true;
    mResolveErrorString = std::move(localisedErrorMessage);
}

// The stored text may stay, since it has no effect without the flag and the next Resolve
// overwrites it.
void ConnectivityErrorOverlayController::Continue() {
    mResolveWhenAble = false;
    if (mResolveErrorString && !mResolveErrorString->empty())
        Engine::Log::Warning("Continuing connectivity overlay from error state.");
}

void ConnectivityErrorOverlayController::OnBeforeTransitionIn() {
    MenuStrings::LocaliseView(TypedView());
}

void ConnectivityErrorOverlayController::OnTransitionInComplete() {
    mHideWhenAnimationEnds = false;
    if (ConnectivityOverlay* view = TypedView()) view->Begin(IdealDuration);
}

void ConnectivityErrorOverlayController::OnUpdate() {
    // A resolve that arrives during the transition in waits here, so a very quick answer is not
    // lost.
    if (mResolveWhenAble && State() == ViewState::HasFocus) {
        mResolveWhenAble = false;
        std::optional<std::string> error = std::exchange(mResolveErrorString, std::nullopt);
        if (!error || error->empty()) {
            if (ScreenManager()) Vantle::RequestHideOverlay(*ScreenManager(), *this);
            return;
        }
        mHideWhenAnimationEnds = true;
        if (ConnectivityOverlay* view = TypedView()) view->ShowError(*error);
        return;
    }
    ConnectivityOverlay* view = TypedView();
    // A missing view counts as a finished clip, so the overlay cannot wait forever for it.
    if (mHideWhenAnimationEnds && (!view || view->ClipFinished()) && ScreenManager()) {
        mHideWhenAnimationEnds = false;
        Vantle::RequestHideOverlay(*ScreenManager(), *this);
    }
}

void ConnectivityErrorOverlayController::OnBeforeTransitionOut() {
    if (ConnectivityOverlay* view = TypedView()) view->Finish();
    // Reset so that one opener's duration does not carry over to the next showing.
    IdealDuration = 1;
    mResolveWhenAble = false;
    mResolveErrorString.reset();
}

} // namespace Tandor
