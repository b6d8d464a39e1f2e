#include "screens/race/RaceResumeDialogController.h"

#include "gamedata/player/PlayerData.h"
#include "screens/race/RaceScreenData.h"

#include <cmath>

namespace Tandor {

int RaceResumeDialogController::SecondsLeft(const PlayerData* player) {
    if (!player || !player->ActiveRaceEntry) return 0;
    double seconds = player->ActiveRaceEntry->ResumeWindowTimeRemaining().TotalSeconds();
    return seconds > 0 ? int(std::floor(seconds)) : 0;
}

void RaceResumeDialogController::ShowSecondsLeft(int seconds) {
    if (seconds == mShownSeconds) return;
    mShownSeconds = seconds;
    // The window lasts minutes: the body shows it as a clock would, from the minutes and the
    // seconds past them, beside the whole seconds.
    if (ConfirmDialogView* view = TypedView(); view && view->Text)
        view->Text->SetParameters({float(seconds), float(seconds / 60), float(seconds % 60)});
}

void RaceResumeDialogController::OnBeforeTransitionIn() {
    mPlayerData = RaceScreenData::From(Application()).Player;
    mShownSeconds = -1;
    ConfirmDialogController::OnBeforeTransitionIn();
    ShowSecondsLeft(SecondsLeft(mPlayerData));
}

void RaceResumeDialogController::OnUpdate() {
    int seconds = SecondsLeft(mPlayerData);
    ShowSecondsLeft(seconds);
    if (seconds > 0 || HasPendingTransition()) return;
    // The window has closed while the player hesitated: the entry can no longer be resumed.
    mResult = DialogResult::Cancel;
    TransitionBack();
}

} // namespace Tandor
