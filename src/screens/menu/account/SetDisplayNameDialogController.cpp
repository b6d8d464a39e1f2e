/*
 * Takes a typed driver name from the input field to the backend. Confirming locks the view, puts
 * up the connecting overlay and checks the text locally; SetName then sends it, and
 * RefreshAndClose reloads the profile before the dialog leaves. When the review tag has to change,
 * the player data is updated before or after the name is sent, depending on the direction. Backend
 * callbacks may outlive the controller, so they test a shared alive flag first.
 */
#include "screens/menu/account/SetDisplayNameDialogController.h"

#include "backend/PlayFabPlayerProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Utf.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/Globals.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/player/PlayerData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

namespace {
std::u16string Utf16(const std::string& utf8) {
    return Engine::Utf::Utf8ToUtf16(utf8);
}
std::string Utf8(std::u16string_view text) {
    return Engine::Utf::Utf16ToUtf8(text);
}
} // namespace

void SetDisplayNameDialogView::Describe(Engine::FieldTable<SetDisplayNameDialogView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ConfirmButton", &SetDisplayNameDialogView::ConfirmButton);
    fields.Add("CloseButton", &SetDisplayNameDialogView::CloseButton);
    fields.Add("InputField", &SetDisplayNameDialogView::InputField);
}

SetDisplayNameDialogController::SetDisplayNameDialogController(std::string name)
    : Vantle::UIViewControllerOf<SetDisplayNameDialogView>(std::move(name)) {
    // Back is handled in code, so that HandleTransitionBack can refuse it while a name must still
    // be chosen.
    _backHandler = BackHandlerType::Code;
}

// Works on UTF-16 units: a tab (0x09), a delete (0x7F) or 0x85 is refused, while an accented e
// (0xE9) passes, and so do surrogate halves, which lie far above these ranges. An empty name
// returns true, as there is nothing to refuse.
bool SetDisplayNameDialogController::IsSane(const std::string& displayName) {
    for (char16_t c : Utf16(displayName))
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
    return true;
}

// Without player data the dialog counts as not closable, the same as before the introduction is
// completed.
bool SetDisplayNameDialogController::Closable() const {
    PlayerData* player = Menu::Player(Application());
    return player && player->HasCompletedTutorial(PlayerData::Tutorials::FTUE_Introduction);
}

void SetDisplayNameDialogController::OnBeforeTransitionIn() {
    SetDisplayNameDialogView* view = TypedView();
    if (!view) return;
    // During the tutorial the name is chosen for the first time and must be chosen.
    bool closable = Closable();
    Vantle::PlayFabPlayerProfile* profile = Menu::Profile(Application());
    std::string current = profile && profile->Profile ? profile->Profile->DisplayName : std::string();
    if (view->InputField) view->InputField->SetText(closable ? Utf16(current) : std::u16string(), false);
    if (view->CloseButton) view->CloseButton->SetInteractable(closable);
    MenuStrings::LocaliseView(view);
}

void SetDisplayNameDialogController::OnTransitionInComplete() {
    if (SetDisplayNameDialogView* view = TypedView()) {
        mButtons.Listen(view->ConfirmButton, [this] { OnConfirmButtonPressed(); });
        mButtons.Listen(view->CloseButton, [this] { OnCloseButtonPressed(); });
    }
}

// Listeners are added after each transition in, so clearing them here keeps the next showing from
// answering one press twice.
void SetDisplayNameDialogController::OnBeforeTransitionOut() {
    mButtons.Clear();
}

void SetDisplayNameDialogController::HandleTransitionBack() {
    if (Closable()) OnCloseButtonPressed();
}

void SetDisplayNameDialogController::OnCloseButtonPressed() {
    Transition(_backTransition);
}

// Undoes the lock from the confirm press. Resolve only stores the text, so this works even in the
// call that put the overlay up: the overlay acts on it once it has the focus.
void SetDisplayNameDialogController::Fail(const std::string& localisedText) {
    if (Vantle::UIView* view = View()) view->SetInteractable(true);
    if (ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet())
        overlay->Resolve(localisedText);
}

void SetDisplayNameDialogController::OnConfirmButtonPressed() {
    SetDisplayNameDialogView* view = TypedView();
    if (!view || !view->InputField) return;
    std::string name = Utf8(view->InputField->Text());
    // Stays locked until Fail or RefreshAndClose unlocks it, so that one name is in progress at a
    // time.
    view->SetInteractable(false);
    // Shown before the local checks, because their errors are displayed on this overlay too.
    if (ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet();
        overlay && ScreenManager())
        Menu::ShowOverlay(ScreenManager(), overlay);
    std::string validation = Menu::Format(DisplayNameValidationStringId,
                                          {float(Vantle::PlayFabPlayerProfile::DisplayNameMinLength),
                                           float(Vantle::PlayFabPlayerProfile::DisplayNameMaxLength)});
    if (!IsSane(name)) {
        // An empty text would make the overlay treat the failure as a success, hence the fallback
        // when formatting gave nothing.
        Fail(validation.empty() ? MenuStrings::Error(DisplayNameValidationStringId) : validation);
        return;
    }
    ProfanityData* profanity = Menu::Profanity(Application());
    auto match = profanity ? profanity->Test(name) : ProfanityData::ProfanityMatch::None;
    if (match == ProfanityData::ProfanityMatch::Strong) {
        Fail(MenuStrings::Error(DisplayNameProfanityStringId));
        return;
    }
    Vantle::PlayFabPlayerProfile* profile = Menu::Profile(Application());
    PlayerData* player = Menu::Player(Application());
    bool needsModeration = match == ProfanityData::ProfanityMatch::Weak;
    bool underReview = profile && profile->HasTag(Globals::Tag_DisplayNameReview);
    // Tag and need already agree for a weak match under review and for a clean name without one,
    // so only the name is sent. The same happens without player data, through which the tag would
    // be changed.
    if (needsModeration == underReview || !player) {
        SetName(name, false);
        return;
    }
    if (!needsModeration) {
        // A clean name lifts the review, but only once the name itself has been accepted.
        SetName(name, true);
        return;
    }
    // A weak match not yet under review: the flag is stored first, and the name is sent only if
    // that succeeded.
    std::shared_ptr<bool> alive = mAlive;
    player->UpdateDisplayName(true, [this, alive, name](bool ok) {
        if (!*alive) return;
        if (ok)
            SetName(name, false);
        else
            Fail(MenuStrings::Error(NetworkErrorStringId));
    });
}

void SetDisplayNameDialogController::SetName(const std::string& name, bool clearReviewAfter) {
    Vantle::PlayFabPlayerProfile* profile = Menu::Profile(Application());
    if (!profile) {
        Fail(MenuStrings::Error(NetworkErrorStringId));
        return;
    }
    // The destructor writes false through this shared flag. The callback's copy keeps the flag
    // itself in existence, so a late answer is dropped before a member is touched.
    std::shared_ptr<bool> alive = mAlive;
    std::string validation = Menu::Format(DisplayNameValidationStringId,
                                          {float(Vantle::PlayFabPlayerProfile::DisplayNameMinLength),
                                           float(Vantle::PlayFabPlayerProfile::DisplayNameMaxLength)});
    profile->SetDisplayName(name, [this, alive, clearReviewAfter,
                                   validation](Vantle::PlayFabPlayerProfile::ProfileNameError result,
                                               const std::optional<Vantle::PlayFab::PlayFabError>& error) {
        if (!*alive) return;
        using R = Vantle::PlayFabPlayerProfile::ProfileNameError;
        switch (result) {
        case R::None:
        // Confirming an unchanged name counts as success: it closes the dialog and can still lift
        // a review.
        case R::NameMatchesExisting:
            if (PlayerData* player = Menu::Player(Application()); clearReviewAfter && player) {
                player->UpdateDisplayName(false, [this, alive](bool ok) {
                    if (!*alive) return;
                    if (ok)
                        RefreshAndClose();
                    else
                        Fail(MenuStrings::Error(NetworkErrorStringId));
                });
                return;
            }
            RefreshAndClose();
            return;
        case R::NameValidation:
            Fail(validation);
            return;
        // Two codes get the unavailable text and one the profanity text; other codes, or a missing
        // error, fall back to the connection text.
        case R::PlayFabError:
            if (!error) {
                Engine::Log::Error("Unknown Error received from change display name.");
                Fail(MenuStrings::Error(NetworkErrorStringId));
            } else if (error->Error == 1009 || error->Error == 1058) {
                Fail(MenuStrings::Error(DisplayNameUnavailableStringId));
            } else if (error->Error == 1234) {
                Fail(MenuStrings::Error(DisplayNameProfanityStringId));
            } else {
                Fail(MenuStrings::Error(NetworkErrorStringId));
            }
            return;
        }
    });
}

// Runs once the name has been accepted. A failed reload keeps the dialog open with the connection
// error, although the name has already been sent.
void SetDisplayNameDialogController::RefreshAndClose() {
    Vantle::PlayFabPlayerProfile* profile = Menu::Profile(Application());
    if (!profile) {
        Fail(MenuStrings::Error(NetworkErrorStringId));
        return;
    }
    std::shared_ptr<bool> alive = mAlive;
    profile->Refresh([this, alive](bool ok) {
        if (!*alive) return;
        if (!ok) {
            Fail(MenuStrings::Error(NetworkErrorStringId));
            return;
        }
        if (Vantle::UIView* view = View()) view->SetInteractable(true);
        // No text means success, so the overlay hides without playing an error.
        if (ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet())
            overlay->Resolve(std::nullopt);
        Transition(_backTransition);
    });
}

void SetDisplayNameDialogController::Describe(Engine::FieldTable<SetDisplayNameDialogController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<SetDisplayNameDialogView>>();
    fields.Add("_connectivityErrorOverlayController",
               &SetDisplayNameDialogController::_connectivityErrorOverlayController);
}

} // namespace Tandor
