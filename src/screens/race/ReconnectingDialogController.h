/// Signs the player in again, in place, when the server no longer accepts the session: the same
/// account by the same means, then the game data, and then the dialog closes itself. A failure
/// shows the sign-in screen's own texts and buttons.
#pragma once

#include "framework/content/ContentNeeds.h"
#include "screens/menu/signin/AuthenticationController.h"

namespace Tandor {

class ReconnectingDialogController : public AuthenticationController, public Vantle::IContentNeeds {
public:
    using AuthenticationController::AuthenticationController;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<ReconnectingDialogController>& fields) {
        fields.Base<AuthenticationController>();
    }

protected:
    void OnBeforeTransitionIn() override;
    void OnGameDataReady() override;
};

} // namespace Tandor
