/*
 * Switches the sign-in view between choosing a method, connecting and retrying. Each public state
 * is one call to Show, which sets every button, the error line and the animation together, so
 * nothing is left over from the state before.
 */
#include "screens/menu/signin/LoginView.h"

#include "engine/scene/SceneObject.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

namespace {
// Buttons the content doesn't provide are skipped, so a layout may leave some out.
void SetShown(const Engine::Handle<Engine::Button>& button, bool shown) {
    if (button) button->GetSceneObject().SetActive(shown);
}
} // namespace

// A null error hides the line, while an empty string keeps it active with no text. The pointer is
// only read during the call.
void LoginView::Show(bool retry, bool newGame, bool device, bool facebook, const std::string* error,
                     const std::string& clip) {
    SetShown(RetryButton, retry);
    SetShown(NewGameButton, newGame);
    SetShown(DeviceButton, device);
    SetShown(FacebookButton, facebook);
    if (_errorText) {
        _errorText->GetSceneObject().SetActive(error != nullptr);
        MenuStrings::ShowReady(_errorText.TryGet(), error ? *error : std::string());
    }
    if (Vantle::PlayablesController* playables = Playables()) playables->Play(clip);
}

void LoginView::ShowLoginState(bool isNewGame, const std::string& errorMessageString) {
    // "New game" and "continue" exclude each other: exactly one is requested, with Facebook always
    // beside it.
    Show(false, isNewGame, !isNewGame, true, &errorMessageString, IdleAnimation);
}

void LoginView::ShowConnectingState() {
    Show(false, false, false, false, nullptr, ConnectingAnimation);
}

void LoginView::ShowRetryState(const std::string& errorMessageString) {
    Show(true, false, false, false, &errorMessageString, IdleAnimation);
}

void LoginView::Describe(Engine::FieldTable<LoginView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("RetryButton", &LoginView::RetryButton);
    fields.Add("NewGameButton", &LoginView::NewGameButton);
    fields.Add("DeviceButton", &LoginView::DeviceButton);
    fields.Add("FacebookButton", &LoginView::FacebookButton);
    fields.Add("_errorText", &LoginView::_errorText);
    fields.Add("IdleAnimation", &LoginView::IdleAnimation);
    fields.Add("ConnectingAnimation", &LoginView::ConnectingAnimation);
}

} // namespace Tandor
