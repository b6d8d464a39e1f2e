/// A VIP pass on the store screen: the pass card shows the pass's state and counts down to its
/// end, and once the screen has shown it, animates each change of state, switching the buy
/// button's look at a named point of the clip.
#pragma once
#include "engine/core/DateTime.h"
#include "engine/scene/Task.h"
#include "screens/menu/store/StoreItemWidget.h"
#include "screens/widgets/CountdownTimerText.h"

namespace Tandor {

class VIPStoreItemWidget : public StoreItemWidget, public Vantle::IContentNeeds {
public:
    Engine::Handle<PlayablesButton> _vipButton; ///< The card; its clip player runs the transitions.
    Engine::Handle<CountdownTimerText> _countdownTimerText;

    std::string TransitionDefaultToActiveAnimation = "Transition_DefaultToActive";
    std::string TransitionDefaultToAttentionAnimation = "Transition_DefaultToAttention";
    std::string TransitionDefaultToLockedAnimation = "Transition_DefaultToLocked";
    std::string TransitionAttentionToActiveAnimation = "Transition_AttentionToActive";
    std::string TransitionActiveToLockedAnimation = "Transition_ActiveToLocked";
    std::string UpdateButtonAnimationEvent = "Update_Button";

    /// The clip that shows a change from `from` to `to`, or null when the change is not animated.
    const std::string* TransitionClip(StoreItemState from, StoreItemState to) const;
    bool HasBeenShown() const { return mHasBeenShown; }
    bool Transitioning() const { return mTransitionTask.IsRunning(); }

    /// `expirationDate` (UTC) is where the countdown goes.
    void Setup(const std::string& itemId, const std::string& localisedCostText, float itemValue,
               Engine::DateTime expirationDate, StoreItemState itemState);
    /// A new visit: the next set-up shows its state without a transition.
    void ResetWidget();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<VIPStoreItemWidget>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task PlayTransition(std::string clip);

    Engine::TaskHandle mTransitionTask;
    bool mHasBeenShown = false;
    bool mListening = false;
};

} // namespace Tandor
