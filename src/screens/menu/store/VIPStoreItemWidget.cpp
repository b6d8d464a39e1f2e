/*
 * Shows a pass's state on two buttons, the card and the buy button, and plays a clip on the card
 * when a shown state changes. Setup either applies the new look at once or starts PlayTransition,
 * during which a timeline marker switches the buy button. Both paths store the new state first, so
 * the marker and the end of the clip read the same mItemState. The marker listener lives from
 * OnEnable to OnDisable.
 */
#include "screens/menu/store/VIPStoreItemWidget.h"

#include "framework/ui/PlayablesController.h"
#include "framework/ui/PlayablesMarkers.h"

namespace Tandor {

const std::string* VIPStoreItemWidget::TransitionClip(StoreItemState from, StoreItemState to) const {
    using S = StoreItemState;
    if (from == S::Default && to == S::Attention) return &TransitionDefaultToAttentionAnimation;
    if (from == S::Default && to == S::Locked) return &TransitionDefaultToLockedAnimation;
    if (from == S::Default && to == S::Active) return &TransitionDefaultToActiveAnimation;
    if (from == S::Attention && to == S::Active) return &TransitionAttentionToActiveAnimation;
    if (from == S::Active && to == S::Locked) return &TransitionActiveToLockedAnimation;
    return nullptr;
}

void VIPStoreItemWidget::ResetWidget() {
    mHasBeenShown = false;
}

void VIPStoreItemWidget::Setup(const std::string& itemId, const std::string& localisedCostText,
                               float itemValue, Engine::DateTime expirationDate, StoreItemState itemState) {
    if (_countdownTimerText) _countdownTimerText->SetTargetDateTimeUTC(expirationDate);
    // The clip is picked before the base Setup overwrites mItemState, the state the change starts
    // from. A first showing, an unchanged state or an unlisted pair such as Locked to Default
    // gives null and takes the direct path.
    const std::string* clip = mHasBeenShown ? TransitionClip(mItemState, itemState) : nullptr;
    if (!clip) {
        mHasBeenShown = true;
        StoreItemWidget::Setup(itemId, localisedCostText, itemValue, itemState);
        SetButtonState(_vipButton.TryGet());
        return;
    }
    // The buy button takes its new look from the clip's marker, not now.
    if (_button) _button->SetEnabled(false);
    // The id, texts and state are written as usual, but SetButtonState passes over the disabled
    // button, so its old look stays until the marker.
    StoreItemWidget::Setup(itemId, localisedCostText, itemValue, itemState);
    if (_button) _button->SetEnabled(true);
    // A new change replaces a transition still under way, so two tasks never drive the card
    // together.
    if (mTransitionTask.IsRunning()) StopTask(mTransitionTask);
    mTransitionTask = StartTask(PlayTransition(*clip));
}

// The clip name is taken by value because the coroutine runs on after the Setup call that started
// it.
Engine::Task VIPStoreItemWidget::PlayTransition(std::string clip) {
    co_await Engine::NextFrame();
    PlayablesButton* card = _vipButton.TryGet();
    Vantle::PlayablesController* clips = card ? card->PlayablesController() : nullptr;
    if (!card || !clips || !clips->Enabled()) {
        // Nothing to animate on: show the end state at once.
        SetButtonState(_button.TryGet());
        SetButtonState(card);
        co_return;
    }
    // While the card is disabled SetButtonState leaves it alone, so a Setup without a clip can't
    // put a state look over the running animation.
    card->SetEnabled(false);
    Engine::Handle<Vantle::PlayablesController> player = clips;
    if (clips->TryPlay(clip)) {
        // The wait checks a handle, not the raw pointer, so it also ends if the clip player is
        // destroyed meanwhile.
        auto finished = Engine::WaitUntil([player] { return !player || player->IsFinished(); });
        co_await finished;
    }
    // The card is looked up again since it may have gone during the wait. It must be enabled
    // before SetButtonState, which skips disabled buttons.
    if (_vipButton) {
        _vipButton->SetEnabled(true);
        SetButtonState(_vipButton.TryGet());
    }
    // A clip without the marker still leaves the buy button right.
    SetButtonState(_button.TryGet());
}

void VIPStoreItemWidget::OnEnable() {
    Vantle::PlayablesController* clips = _vipButton ? _vipButton->PlayablesController() : nullptr;
    // mListening keeps a repeated enable from adding a second listener.
    if (!clips || mListening) return;
    clips->AddListener<Vantle::TimelineEventMarker>(this, [this](const Vantle::TimelineEventMarker& marker) {
        if (marker.Name == UpdateButtonAnimationEvent) SetButtonState(_button.TryGet());
    });
    mListening = true;
}

void VIPStoreItemWidget::OnDisable() {
    if (!mListening) return;
    mListening = false;
    if (Vantle::PlayablesController* clips = _vipButton ? _vipButton->PlayablesController() : nullptr)
        clips->RemoveListener<Vantle::TimelineEventMarker>(this);
}

void VIPStoreItemWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // These are the same five clips that TransitionClip can return, so a new transition has to be
    // added in both places.
    for (const std::string* clip :
         {&TransitionDefaultToActiveAnimation, &TransitionDefaultToAttentionAnimation,
          &TransitionDefaultToLockedAnimation, &TransitionAttentionToActiveAnimation,
          &TransitionActiveToLockedAnimation})
        needs.WaitsOn(*clip, "_vipButton");
    needs.Marker(UpdateButtonAnimationEvent, "_vipButton");
}

void VIPStoreItemWidget::Describe(Engine::FieldTable<VIPStoreItemWidget>& fields) {
    fields.Base<StoreItemWidget>();
    fields.Add("_vipButton", &VIPStoreItemWidget::_vipButton);
    fields.Add("_countdownTimerText", &VIPStoreItemWidget::_countdownTimerText);
}

} // namespace Tandor
