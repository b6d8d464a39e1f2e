/// A screen transition that plays timeline segments named after the controllers' states on the
/// views involved, and waits for them to finish.
#pragma once
#include "framework/ui/UITransitionController.h"

#include <string>
#include <vector>

namespace Vantle {

// The handles below need only this declaration; the source file includes the full type to call it.
class PlayablesController;

class AnimatedTransitionController : public UITransitionController {
public:
    using UITransitionController::UITransitionController;

    // When false, the update of the incoming side also advances outgoing players that are still
    // running, and it still ends only when both are done.
    bool _waitForOutTransition = true;
    /// Plays the same segments on every view nested inside the views involved.
    bool _animateChildren = false;
    // The names work in pairs, a segment played during the change and the state it ends in:
    // "TransitioningOut" leads to "Orphaned", "TransitioningIn" to "HasFocus". An empty playing
    // name goes straight to the end state, and an empty end state plays nothing afterwards.
    std::string _orphanedState = "Orphaned";
    std::string _transitioningInState = "TransitioningIn";
    std::string _hasFocusState = "HasFocus";
    std::string _transitioningLosingFocusState = "TransitioningLosingFocus";
    std::string _lostFocusState = "LostFocus";
    std::string _transitioningRegainingFocusState = "TransitioningRegainingFocus";
    std::string _transitioningOutState = "TransitioningOut";

    bool WaitForOutTransition() const override { return _waitForOutTransition; }

    static void Describe(Engine::FieldTable<AnimatedTransitionController>& fields);

protected:
    void OnBeginDefocus() override;
    void OnBeginTransitionOut() override;
    void OnBeginRegainFocus() override;
    void OnBeginTransitionIn() override;
    // The update hooks return true once nothing is left to wait for.
    bool OnUpdateTransitionOut() override;
    bool OnUpdateLosingFocus() override;
    bool OnUpdateRegainingFocus() override;
    bool OnUpdateTransitionIn() override;

private:
    // Gives an empty list for a null controller.
    std::vector<UIView*> CollectViews(UIViewController* controller) const;
    void StartSegments(const std::vector<UIViewController*>& controllers, const std::string& playing,
                       const std::string& finishing, std::vector<Engine::Handle<PlayablesController>>& list);
    static void Walk(std::vector<Engine::Handle<PlayablesController>>& list, const std::string& finishing);

    // Handles rather than plain pointers, since a player may be destroyed while its segment runs;
    // `Walk` tests each before use.
    std::vector<Engine::Handle<PlayablesController>> mPlayingOutPlayablesControllers;
    std::vector<Engine::Handle<PlayablesController>> mPlayingInPlayablesControllers;
};

} // namespace Vantle
