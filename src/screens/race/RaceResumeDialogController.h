/// The question whether to go back into a race the server still holds open. Its body counts down
/// the time left to resume: parameter 0 is in whole seconds, 1 and 2 are the same time as minutes
/// and the seconds past them. The dialog answers "no" by itself when the time runs out.
#pragma once

#include "screens/menu/dialogs/ConfirmDialogControllerBase.h"

namespace Tandor {

class PlayerData;

class RaceResumeDialogController : public ConfirmDialogController {
public:
    using ConfirmDialogController::ConfirmDialogController;

    /// Whole seconds of the open entry's resume window, never below 0; 0 without an entry.
    static int SecondsLeft(const PlayerData* player);

    static void Describe(Engine::FieldTable<RaceResumeDialogController>& fields) {
        fields.Base<ConfirmDialogController>();
    }

protected:
    void OnBeforeTransitionIn() override;
    void OnUpdate() override;

private:
    void ShowSecondsLeft(int seconds);
    PlayerData* mPlayerData = nullptr;
    int mShownSeconds = -1;
};

} // namespace Tandor
