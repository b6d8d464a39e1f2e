/// The sign-in screen's view: the buttons of the three states (choosing a way in, connecting, and
/// retrying with the session already made) and the line that says what went wrong.
#pragma once
#include "engine/ui/widgets/Button.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "screens/widgets/LocalisedText.h"

#include <string>

namespace Tandor {

class LoginView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    Engine::Handle<Engine::Button> RetryButton, NewGameButton, DeviceButton, FacebookButton;
    Engine::Handle<LocalisedText> _errorText;
    std::string IdleAnimation = "State_Login";
    std::string ConnectingAnimation = "State_Connecting";

    /// Texts are already localised.
    void ShowLoginState(bool isNewGame, const std::string& errorMessageString);
    void ShowConnectingState();
    void ShowRetryState(const std::string& errorMessageString);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        needs.Clip(IdleAnimation).Clip(ConnectingAnimation);
    }

    static void Describe(Engine::FieldTable<LoginView>& fields);

private:
    void Show(bool retry, bool newGame, bool device, bool facebook, const std::string* error,
              const std::string& clip);
};

} // namespace Tandor
