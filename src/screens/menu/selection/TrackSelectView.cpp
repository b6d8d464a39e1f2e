/*
 * Maps the tracks of a tier onto a fixed set of child buttons and scrolls the list to a chosen
 * one. ResetView must come before an initial set-up: it disconnects the taps, clears the ids and
 * hides the buttons, after which Setup shows those the tier uses. ScrollToElement depends on the
 * ids that Setup has assigned.
 */
#include "screens/menu/selection/TrackSelectView.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "framework/Logger.h"
#include "framework/ui/ScrollToTarget.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/menu/selection/TrackButton.h"

namespace Tandor {

void TrackSelectView::OnCreated() {
    // The order found here decides which button a track gets, since Setup uses the track's index
    // as the position in this list.
    mTrackButtons = GetSceneObject().GetComponentsInChildren<TrackButton>(true);
}

void TrackSelectView::Setup(int tierIndex, int trackIndex, const std::string& trackId,
                            const std::string& trackName, Engine::UISprite* trackImage, Medal medal,
                            int trackSkillRating, bool showTrackSkillRating, int unlockCurrencyCost,
                            bool isLocked, bool hasRequiredCurrency, bool initialSetup) {
    if (trackIndex < 0 || trackIndex >= int(mTrackButtons.size())) {
        LogSkipped("No track button at position {0} for track {1}.", trackIndex, trackId);
        return;
    }
    TrackButton* button = mTrackButtons[size_t(trackIndex)];
    button->GetSceneObject().SetActive(true);
    // A tier index beyond the configured names falls back to the default state set.
    const std::string state = tierIndex >= 0 && tierIndex < int(_trackButtonStates.size())
                                  ? _trackButtonStates[size_t(tierIndex)]
                                  : std::string("Default");
    button->Setup(trackId, trackName, trackImage, medal, state, trackSkillRating, showTrackSkillRating,
                  unlockCurrencyCost, isLocked, hasRequiredCurrency, initialSetup);
    // Listeners are connected on the initial set-up alone. Doing it on refreshes too would report
    // one tap several times.
    if (initialSetup)
        mClickLinks.emplace_back(button, button->OnClick.Add(*this, [this](const std::string& id) {
            OnTrackSelected.Invoke(id);
        }));
}

void TrackSelectView::ResetView() {
    for (const auto& [button, id] : mClickLinks)
        button->OnClick.Remove(id);
    mClickLinks.clear();
    // A tier with fewer tracks than buttons shows only its own.
    for (TrackButton* button : mTrackButtons) {
        // A cleared id keeps ScrollToElement from matching a hidden button by the track it showed
        // before.
        button->Id.clear();
        button->GetSceneObject().SetActive(false);
    }
    // A scroll still running would move the list away from the start position set below.
    if (mScrollToTargetRoutine.IsRunning()) StopTask(mScrollToTargetRoutine);
    mScrollToTargetRoutine = {};
    if (_scrollRect) _scrollRect->SetNormalizedPosition(0, 0);
}

float TrackSelectView::ScrollTargetFor(int buttonIndex, int buttonCount) {
    // The first half of the buttons is one row and the rest the other, so both rows share column
    // numbers. With 12 buttons, index 8 is column 8 - 6 = 2, and the position is (2 - 1) / (4 -
    // 1), a third of the way.
    const int half = buttonCount / 2;
    int column = 0;
    if (buttonIndex >= 0) column = buttonIndex < half ? buttonIndex : buttonIndex - half;
    return Engine::Mathf::InverseLerp(1.f, float(half - 2), float(column));
}

void TrackSelectView::ScrollToElement(const std::string& trackId) {
    // Stays -1 if no button has the id, which ScrollTargetFor treats as column 0.
    int index = -1;
    for (size_t i = 0; i < mTrackButtons.size(); ++i)
        if (mTrackButtons[i]->Id == trackId) index = int(i);
    if (!_scrollRect) return;
    if (mScrollToTargetRoutine.IsRunning()) StopTask(mScrollToTargetRoutine);
    mScrollToTargetRoutine = StartTask(Vantle::ScrollToTarget(
        *_scrollRect, ScrollTargetFor(index, int(mTrackButtons.size())), _scrollSpeed, 0.01f));
}

void TrackSelectView::ToggleSkillRating(bool showSkillRating) {
    for (TrackButton* button : mTrackButtons)
        button->ToggleSkillRating(showSkillRating);
}

void TrackSelectView::Describe(Engine::FieldTable<TrackSelectView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("_scrollSpeed", &TrackSelectView::_scrollSpeed);
    fields.Add("_scrollRect", &TrackSelectView::_scrollRect);
    fields.Add("_trackButtonStates", &TrackSelectView::_trackButtonStates);
}

} // namespace Tandor
