#include "screens/race/ReconnectingDialogController.h"

#include "backend/PlayFabPlayerSession.h"
#include "framework/ui/UIScreenGraph.h"
#include "screens/menu/MenuServices.h"

namespace Tandor {

void ReconnectingDialogController::OnBeforeTransitionIn() {
    AuthenticationController::OnBeforeTransitionIn();
    const Vantle::PlayFabPlayerSession* session = Menu::Session(Application());
    if (session && session->Authenticator == Vantle::Authenticator::Facebook)
        OnLoginFacebookPressed();
    else
        OnLoginDevicePressed();
}

void ReconnectingDialogController::OnGameDataReady() {
    // Closes the dialog's own root. Not TransitionBack(): that is the back key's handling, which
    // this dialog has none of (the player may not leave it unsigned), so it did nothing and the
    // dialog stayed up with no button on it.
    if (!HasPendingTransition()) Transition(Vantle::UITransitionProperties::Back(nullptr));
}

void ReconnectingDialogController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    for (const std::string* id :
         {&CancelledErrorStringId, &ConnectionErrorStringId, &NotAuthenticatedStringId,
          &InvalidUserErrorStringId, &BannedUserErrorStringId, &FacebookErrorStringId,
          &PlayingAnotherDeviceStringId, &ClientVersionMismatchStringId, &TimeOutStringId})
        needs.String(*id);
}

} // namespace Tandor
