/// The account tab of the options: the player's id, the Facebook link, the change of driver name
/// (locked for a player barred from renaming) and logging out.
#pragma once
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/account/FacebookLinkController.h"
#include "screens/menu/dialogs/DialogTransitions.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

class SocialOptionsView : public FacebookLinkView {
public:
    Engine::Handle<PlayablesButton> ChangeDriverNameButton, LogOutButton;
    Engine::Handle<LocalisedText> _playFabId, _cloudSaveText;
    std::string DefaultButtonState = "Default";
    std::string LockedButtonState = "Locked";
    std::string CloudSaveLinkedStringId = "BODY_FACEBOOK_CONNECTED";
    std::string CloudSaveNotLinkedStringId = "BODY_LOGIN_FACEBOOK";

    using FacebookLinkView::Setup;
    void Setup(const std::string& playFabId, bool hasLinkedCloudSave, bool isNameBanned);

    static void Describe(Engine::FieldTable<SocialOptionsView>& fields);
};

class SocialOptionsController : public FacebookLinkControllerOf<SocialOptionsView>,
                                public Vantle::IContentNeeds {
public:
    using FacebookLinkControllerOf<SocialOptionsView>::FacebookLinkControllerOf;

    ConfirmDialogTransition _logOutConfirmDialogTransition;
    Vantle::UITransitionProperties _changeNameTransition;
    /// The profile tag that bars a player from renaming; tags match by their ending.
    std::string DisplayNameBanTag = "DisplayNameBanTag";
    std::string DisplayNameBanErrorStringId = "DISPLAY_NAME_BANNED";

    void OnLogOut();
    void OnChangeNamePressed();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        DeclareScreen(*this, needs, {&_logOutConfirmDialogTransition, &_changeNameTransition},
                      {&DisplayNameBanErrorStringId});
        DeclareLinkStrings(needs);
    }
    static void Describe(Engine::FieldTable<SocialOptionsController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnFocusRegained(const std::string& focusTag) override;
    void OnLinked() override { Fill(); }

private:
    void Fill();
    bool NameBanned() const;
    ButtonListeners mButtons;
};

} // namespace Tandor
