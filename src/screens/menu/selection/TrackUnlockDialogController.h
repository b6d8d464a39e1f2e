/// The question before a track is bought with track currency: it names the track and the cost.
#pragma once
#include "framework/ui/UITransitionProperties.h"
#include "screens/menu/dialogs/ConfirmDialogControllerBase.h"

#include <string>

namespace Tandor {

class TrackUnlockDialogController : public ConfirmDialogController {
public:
    static constexpr const char* TrackUnlockStringId = "TRACK_UNLOCK_COST_CONFIRM_X";

    using ConfirmDialogController::ConfirmDialogController;

    std::string TrackId; ///< Set by the opener before each showing.

    static void Describe(Engine::FieldTable<TrackUnlockDialogController>& fields) {
        fields.Base<ConfirmDialogController>();
    }

protected:
    void OnBeforeTransitionIn() override;
};

/// Opens the unlock question; the opener sets the track on the target first.
class TrackUnlockDialogTransition : public Vantle::UITransitionToProperties<TrackUnlockDialogController> {
public:
    static void Describe(Engine::FieldTable<TrackUnlockDialogTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<TrackUnlockDialogController>>();
    }
};

} // namespace Tandor
