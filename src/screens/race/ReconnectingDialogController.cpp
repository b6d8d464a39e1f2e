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
    if (!HasPendingTransition()) TransitionBack();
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
