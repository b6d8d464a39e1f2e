/*
 * Plays named segments on the views taking part in a transition and reports when they have ended.
 * The begin hooks hand `StartSegments` a playing and a finishing state, and it files the players
 * that started in the out or the in list. The update hooks poll those lists through `Walk`, which
 * moves each finished player to its finishing state and drops it, so an empty list means done.
 */
#include "framework/ui/AnimatedTransitionController.h"

#include "engine/scene/SceneObject.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIAnimatedView.h"

namespace Vantle {

std::vector<UIView*> AnimatedTransitionController::CollectViews(UIViewController* controller) const {
    std::vector<UIView*> views;
    if (!controller) return views;
    // Each stack is read from its end to its start, and controllers without a view are passed
    // over.
    if (ControllerIsCurrentRoot(controller)) {
        // The root's own view is the shared canvas; its screens are what moves.
        for (const auto& stack : controller->Children())
            for (auto it = stack->rbegin(); it != stack->rend(); ++it)
                if ((*it)->View()) views.push_back((*it)->View());
    } else if (controller->View()) {
        views.push_back(controller->View());
    }
    if (_animateChildren) {
        // The nested views go into a second vector, because appending to `views` inside the loop
        // over it would invalidate the loop's iterators.
        std::vector<UIView*> all;
        for (UIView* view : views)
            for (UIView* nested : view->GetSceneObject().GetComponentsInChildren<UIView>(true))
                all.push_back(nested);
        views = std::move(all);
    }
    return views;
}

// Only a player whose segment did start is listed, so a view without that segment cannot hold up
// the transition. It goes straight to the finishing state: with the default names, a view that
// cannot play "TransitioningIn" is put into "HasFocus" at once.
void AnimatedTransitionController::StartSegments(const std::vector<UIViewController*>& controllers,
                                                 const std::string& playing, const std::string& finishing,
                                                 std::vector<Engine::Handle<PlayablesController>>& list) {
    for (UIViewController* controller : controllers)
        for (UIView* view : CollectViews(controller)) {
            if (!view->Enabled()) continue;
            // A view need not be animated: the cast then gives null and the view is skipped.
            auto* animated = dynamic_cast<IUIAnimatedView*>(view);
            PlayablesController* playables = animated ? animated->Playables() : nullptr;
            if (!playables) continue;
            if (!playing.empty() && playables->TryPlay(playing))
                list.emplace_back(playables);
            else if (!finishing.empty())
                playables->TryPlay(finishing);
        }
}

void AnimatedTransitionController::Walk(std::vector<Engine::Handle<PlayablesController>>& list,
                                        const std::string& finishing) {
    // Running backwards keeps an erase from shifting entries still to be visited. The test comes
    // before the decrement, so three entries are visited as 2, 1, 0 and an empty list is not
    // entered.
    for (size_t i = list.size(); i-- > 0;) {
        // A player that no longer exists can never report that it finished, so its entry is
        // dropped rather than waited for.
        if (!list[i]) {
            list.erase(list.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        PlayablesController& playables = list[i].Get();
        if (!playables.IsFinished()) continue;
        // The finishing segment is started but not waited for, as the entry is erased right after.
        if (!finishing.empty()) playables.TryPlay(finishing);
        list.erase(list.begin() + static_cast<ptrdiff_t>(i));
    }
}

void AnimatedTransitionController::OnBeginDefocus() {
    StartSegments(OutControllers(), _transitioningLosingFocusState, _lostFocusState,
                  mPlayingOutPlayablesControllers);
}

void AnimatedTransitionController::OnBeginTransitionOut() {
    StartSegments(OutControllers(), _transitioningOutState, _orphanedState, mPlayingOutPlayablesControllers);
}

void AnimatedTransitionController::OnBeginRegainFocus() {
    StartSegments({InController()}, _transitioningRegainingFocusState, _hasFocusState,
                  mPlayingInPlayablesControllers);
}

void AnimatedTransitionController::OnBeginTransitionIn() {
    StartSegments({InController()}, _transitioningInState, _hasFocusState, mPlayingInPlayablesControllers);
}

bool AnimatedTransitionController::OnUpdateLosingFocus() {
    Walk(mPlayingOutPlayablesControllers, _lostFocusState);
    return mPlayingOutPlayablesControllers.empty();
}

bool AnimatedTransitionController::OnUpdateTransitionOut() {
    Walk(mPlayingOutPlayablesControllers, _orphanedState);
    return mPlayingOutPlayablesControllers.empty();
}

bool AnimatedTransitionController::OnUpdateRegainingFocus() {
    // When the out part is not waited for, its players may still be running, so they are advanced
    // here next to the incoming ones.
    if (!WaitForOutTransition()) OnUpdateTransitionOut();
    Walk(mPlayingInPlayablesControllers, _hasFocusState);
    // Both lists must be empty: an incoming animation that ends first still waits for the outgoing
    // ones.
    return mPlayingInPlayablesControllers.empty() && mPlayingOutPlayablesControllers.empty();
}

bool AnimatedTransitionController::OnUpdateTransitionIn() {
    // Entering and regaining focus fill the same list and end in `_hasFocusState`; only the
    // segment played on the way differs, and that was chosen at the start.
    return OnUpdateRegainingFocus();
}

void AnimatedTransitionController::Describe(Engine::FieldTable<AnimatedTransitionController>& fields) {
    fields.Base<UITransitionController>();
    fields.Add("_waitForOutTransition", &AnimatedTransitionController::_waitForOutTransition);
    fields.Add("_animateChildren", &AnimatedTransitionController::_animateChildren);
    fields.Add("_orphanedState", &AnimatedTransitionController::_orphanedState);
    fields.Add("_transitioningInState", &AnimatedTransitionController::_transitioningInState);
    fields.Add("_hasFocusState", &AnimatedTransitionController::_hasFocusState);
    fields.Add("_transitioningLosingFocusState",
               &AnimatedTransitionController::_transitioningLosingFocusState);
    fields.Add("_lostFocusState", &AnimatedTransitionController::_lostFocusState);
    fields.Add("_transitioningRegainingFocusState",
               &AnimatedTransitionController::_transitioningRegainingFocusState);
    fields.Add("_transitioningOutState", &AnimatedTransitionController::_transitioningOutState);
}

} // namespace Vantle
