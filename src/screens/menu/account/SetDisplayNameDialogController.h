/// The dialog that sets the driver name: a local check for control characters and profanity, the
/// moderation flag for a doubtful name, then the backend's own checks. Every failure keeps the
/// dialog open with what was typed and a text on the connecting overlay.
#pragma once
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"

#include <memory>

namespace Tandor {

class SetDisplayNameDialogView : public Vantle::UIAnimatedView {
public:
    Engine::Handle<Engine::Button> ConfirmButton, CloseButton;
    Engine::Handle<Engine::InputField> InputField;
    static void Describe(Engine::FieldTable<SetDisplayNameDialogView>& fields);
};

class SetDisplayNameDialogController : public Vantle::UIViewControllerOf<SetDisplayNameDialogView>,
                                       public Vantle::IContentNeeds {
public:
    explicit SetDisplayNameDialogController(std::string name = {});
    ~SetDisplayNameDialogController() override { *mAlive = false; }

    Engine::Handle<ConnectivityErrorOverlayController> _connectivityErrorOverlayController;
    std::string NetworkErrorStringId = "CONNECTION_ERROR";
    std::string DisplayNameValidationStringId = "DISPLAY_NAME_VALIDATION_ERROR";
    std::string DisplayNameUnavailableStringId = "DISPLAY_NAME_UNAVAILABLE_ERROR";
    std::string DisplayNameProfanityStringId = "DISPLAY_NAME_PROFANITY_ERROR";

    void OnConfirmButtonPressed();
    void OnCloseButtonPressed();
    /// No control characters.
    static bool IsSane(const std::string& displayName);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        DeclareScreen(*this, needs, {},
                      {&NetworkErrorStringId, &DisplayNameValidationStringId, &DisplayNameUnavailableStringId,
                       &DisplayNameProfanityStringId});
    }
    static void Describe(Engine::FieldTable<SetDisplayNameDialogController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void HandleTransitionBack() override;

private:
    void SetName(const std::string& name, bool clearReviewAfter);
    void RefreshAndClose();
    void Fail(const std::string& localisedText);
    bool Closable() const;

    ButtonListeners mButtons;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor
