/*
 * Fills the account tab from the session and profile and reacts to its buttons. Fill is the single
 * place that brings the view up to date: it runs before the tab appears, after a successful link
 * and whenever the focus comes back from a dialog. Changing the name and logging out both open
 * another controller, and the log-out itself happens only when the focus returns with a confirmed
 * answer.
 */
#include "screens/menu/account/SocialOptionsController.h"

#include "backend/PlayFabPlayerSession.h"
#include "engine/scene/SceneObject.h"
#include "screens/menu/root/MenuEvents.h"

namespace Tandor {

// The Facebook button is offered only while no cloud save is linked. The id is passed as finished
// text, while the cloud save line gets a string id; Fill localises the view after this call.
void SocialOptionsView::Setup(const std::string& playFabId, bool hasLinkedCloudSave, bool isNameBanned) {
    MenuStrings::ShowReady(_playFabId.TryGet(), playFabId);
    if (FacebookButton) FacebookButton->GetSceneObject().SetActive(!hasLinkedCloudSave);
    if (_cloudSaveText)
        _cloudSaveText->SetStringId(hasLinkedCloudSave ? CloudSaveLinkedStringId
                                                       : CloudSaveNotLinkedStringId);
    // The locked look goes with an explanation: OnChangeNamePressed answers a barred player with
    // an error overlay instead of the dialog.
    if (ChangeDriverNameButton)
        ChangeDriverNameButton->SetActiveState(isNameBanned ? LockedButtonState : DefaultButtonState);
}

void SocialOptionsView::Describe(Engine::FieldTable<SocialOptionsView>& fields) {
    fields.Base<FacebookLinkView>();
    fields.Add("ChangeDriverNameButton", &SocialOptionsView::ChangeDriverNameButton);
    fields.Add("LogOutButton", &SocialOptionsView::LogOutButton);
    fields.Add("_playFabId", &SocialOptionsView::_playFabId);
    fields.Add("_cloudSaveText", &SocialOptionsView::_cloudSaveText);
}

// Looks the tag up in the profile on each call, so a changed profile is noticed. Without a profile
// the player counts as not barred.
bool SocialOptionsController::NameBanned() const {
    Vantle::PlayFabPlayerProfile* profile = Menu::Profile(Application());
    return profile && profile->HasTag(DisplayNameBanTag);
}

void SocialOptionsController::Fill() {
    SocialOptionsView* view = TypedView();
    Vantle::PlayFabPlayerSession* session = Menu::Session(Application());
    if (!view) return;
    // Without a session the id is shown as empty text.
    view->Setup(session ? session->Id : std::string(), IsLinked(), NameBanned());
    // Inside a race nothing tears the race down for a log-out: it is offered in the menu only.
    if (view->LogOutButton)
        view->LogOutButton->GetSceneObject().SetActive(!Application() ||
                                                       !Application()->HasObject("RaceComponents"));
    MenuStrings::LocaliseView(view);
}

// The base class runs first in each of these transition overrides, and this tab's own work
// follows.
void SocialOptionsController::OnBeforeTransitionIn() {
    FacebookLinkControllerOf<SocialOptionsView>::OnBeforeTransitionIn();
    Fill();
}

void SocialOptionsController::OnTransitionInComplete() {
    FacebookLinkControllerOf<SocialOptionsView>::OnTransitionInComplete();
    if (SocialOptionsView* view = TypedView()) {
        mButtons.Listen(view->LogOutButton, [this] { OnLogOut(); });
        mButtons.Listen(view->ChangeDriverNameButton, [this] { OnChangeNamePressed(); });
    }
}

void SocialOptionsController::OnBeforeTransitionOut() {
    FacebookLinkControllerOf<SocialOptionsView>::OnBeforeTransitionOut();
    mButtons.Clear();
}

void SocialOptionsController::OnChangeNamePressed() {
    // Tested again at the press, because the button's state dates from the last Fill.
    if (NameBanned()) {
        ShowErrorOverlay(DisplayNameBanErrorStringId);
        return;
    }
    if (_changeNameTransition.ToController) Transition(OverEverything(_changeNameTransition, *this));
}

// Only asks the question; OnFocusRegained reads the answer and posts the event.
void SocialOptionsController::OnLogOut() {
    if (_logOutConfirmDialogTransition.ToController)
        Transition(OverEverything(_logOutConfirmDialogTransition, *this));
}

// The focus tag tells which dialog has closed, so returning from the name dialog does not log the
// player out.
void SocialOptionsController::OnFocusRegained(const std::string& focusTag) {
    if (Confirmed(_logOutConfirmDialogTransition, focusTag)) PostEvent(LogOutEvent{});
    // The name may have changed while the dialog was up.
    Fill();
}

void SocialOptionsController::Describe(Engine::FieldTable<SocialOptionsController>& fields) {
    fields.Base<FacebookLinkControllerOf<SocialOptionsView>>();
    fields.Add("_logOutConfirmDialogTransition", &SocialOptionsController::_logOutConfirmDialogTransition);
    fields.Add("_changeNameTransition", &SocialOptionsController::_changeNameTransition);
    fields.Add("DisplayNameBanTag", &SocialOptionsController::DisplayNameBanTag);
}

} // namespace Tandor
