/*
 * Shows one leaderboard row in a cell that is reused as the list scrolls. Setup writes the row's
 * values and pose, and may run many times on the same widget; Awake connects the two buttons.
 * Presses are reported outwards with the current cell index, so the owner can keep the expanded
 * state and open the profile.
 */
#include "screens/menu/leaderboard/LeaderboardEntryWidget.h"

#include "framework/ui/PlayablesController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {

void LeaderboardEntryWidget::Awake() {
    if (_button) _button->Clicked.Add(*this, [this] { ToggleExpanded(); });
    // The index is read when the button is pressed, so a reused cell reports the row it shows now.
    if (_profileButton) _profileButton->Clicked.Add(*this, [this] { OnShowProfile.Invoke(mCellIndex); });
}

void LeaderboardEntryWidget::Setup(int cellIndex, int rank, const std::string& displayName, int level, int xp,
                                   float skillRating, int highlightRank, bool startExpanded) {
    mCellIndex = cellIndex;
    mIsExpanded = startExpanded;
    // The first match wins: rank 0 gets the leader look even if it is the player's own row. A
    // highlightRank of 0 highlights nothing. The other rows alternate by cell index, so index 2 is
    // default and 3 is alternate.
    const char* state = rank == 0                                    ? LeaderButtonState
                        : highlightRank > 0 && rank == highlightRank ? PlayerButtonState
                        : cellIndex % 2 == 0                         ? DefaultButtonState
                                                                     : AltButtonState;
    if (_button) _button->SetActiveState(state);
    // Ranks count from 0, so rank 0 reads as 1; the level is shifted in the same way.
    if (_rankText) _rankText->SetParameter(float(rank + 1), 0);
    if (_displayNameText) MenuStrings::ShowReady(_displayNameText.TryGet(), displayName);
    if (_levelText) _levelText->SetParameter(float(level + 1), 0);
    if (_xpText) _xpText->SetParameter(float(xp), 0);
    if (_skillRatingText) _skillRatingText->SetParameter(skillRating, 0);
    // A reused cell shows its new row's pose at once, so an expanded row stays expanded when it
    // scrolls back into view.
    if (_playablesController) {
        const char* pose = startExpanded ? ExpandedAnimationState : DefaultAnimationState;
        if (_playablesController->ActiveClipName() != pose) _playablesController->Play(pose);
    }
}

void LeaderboardEntryWidget::ToggleExpanded() {
    // The clip is picked from the state before the flip, while listeners get the state after it:
    // an expanded row plays the collapse clip and reports false.
    if (_playablesController) _playablesController->Play(mIsExpanded ? CollapseAnimation : ExpandAnimation);
    mIsExpanded = !mIsExpanded;
    OnToggleExpand.Invoke(mCellIndex, mIsExpanded);
}

// Lists the four clips that Setup and ToggleExpanded play; a clip added there belongs here too.
void LeaderboardEntryWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const char* clip :
         {DefaultAnimationState, ExpandedAnimationState, ExpandAnimation, CollapseAnimation})
        needs.Clip(clip, "_playablesController");
}

void LeaderboardEntryWidget::Describe(Engine::FieldTable<LeaderboardEntryWidget>& fields) {
    fields.Add("_playablesController", &LeaderboardEntryWidget::_playablesController);
    fields.Add("_button", &LeaderboardEntryWidget::_button);
    fields.Add("_profileButton", &LeaderboardEntryWidget::_profileButton);
    fields.Add("_rankText", &LeaderboardEntryWidget::_rankText);
    fields.Add("_displayNameText", &LeaderboardEntryWidget::_displayNameText);
    fields.Add("_levelText", &LeaderboardEntryWidget::_levelText);
    fields.Add("_xpText", &LeaderboardEntryWidget::_xpText);
    fields.Add("_skillRatingText", &LeaderboardEntryWidget::_skillRatingText);
}

} // namespace Tandor
