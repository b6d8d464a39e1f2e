/*
 * Carries an overlay through its life: it takes a view from the cache when added, steps through
 * the four states as its transition reports progress, and gives the view back when removed. The
 * view and screen manager pointers are held only between OnAddedToHeirarchy and
 * OnRemovedFromHeirarchy. Each state change is stored before its hook runs, so the hook sees the
 * new state.
 */
#include "framework/ui/UIOverlayController.h"

#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIScreenManager.h"
#include "framework/ui/UIViewCache.h"

namespace Vantle {

std::string_view OverlayStateName(UIOverlayController::ViewState state) {
    switch (state) {
    case UIOverlayController::ViewState::Hidden:
        return "Hidden";
    case UIOverlayController::ViewState::TransitioningIn:
        return "TransitioningIn";
    case UIOverlayController::ViewState::HasFocus:
        return "HasFocus";
    case UIOverlayController::ViewState::TransitioningOut:
        return "TransitioningOut";
    }
    return "Unknown";
}

IApplication* UIOverlayController::Application() const {
    return mScreenManager ? mScreenManager->Application : nullptr;
}

void UIOverlayController::OnAddedToHeirarchy(UIScreenManager* screenManager, Engine::Transform* viewParent,
                                             int viewPriority) {
    mScreenManager = screenManager;
    mPriority = viewPriority;
    // A view already held is kept, so one ReleaseReference on removal matches one GetReference
    // here.
    if (!mView && screenManager && screenManager->ViewCache())
        mView = screenManager->ViewCache()->GetReference(LoadOption(), ViewObject(), viewParent);
    if (mView && mView->Canvas()) {
        mView->Canvas()->OverrideSorting = true;
        mView->Canvas()->SortOrder = viewPriority;
    }
}

void UIOverlayController::OnRemovedFromHeirarchy() {
    if (mView && !mView->IsDestroyed()) {
        // Sorting is undone before the release, so the cache does not get back a view that still
        // carries this overlay's order.
        if (mView->Canvas()) {
            mView->Canvas()->OverrideSorting = false;
            mView->Canvas()->SortOrder = 0;
        }
        if (mScreenManager && mScreenManager->ViewCache())
            mScreenManager->ViewCache()->ReleaseReference(LoadOption(), mView);
    }
    mState = ViewState::Hidden;
    mScreenManager = nullptr;
    mView = nullptr;
}

void UIOverlayController::BeforeTransitionIn() {
    mState = ViewState::TransitioningIn;
    OnBeforeTransitionIn();
}

void UIOverlayController::TransitionInComplete() {
    mState = ViewState::HasFocus;
    OnTransitionInComplete();
}

void UIOverlayController::BeforeTransitionOut() {
    mState = ViewState::TransitioningOut;
    OnBeforeTransitionOut();
}

void UIOverlayController::TransitionOutComplete() {
    mState = ViewState::Hidden;
    OnTransitionOutComplete();
}

void UIOverlayController::Update() {
    // Time spent in transitions does not reach OnUpdate, so a timed overlay counts only while it
    // has focus.
    if (mState == ViewState::HasFocus) OnUpdate();
}

void RequestHideOverlay(UIScreenManager& screenManager, UIOverlayController& overlay) {
    screenManager.HideOverlay(&overlay, nullptr);
}

float OverlayFrameSeconds() {
    return Engine::Time::DeltaTime();
}

} // namespace Vantle
