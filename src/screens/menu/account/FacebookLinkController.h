/// Links the signed-in account to the player's Facebook account: signs in to Facebook when
/// needed, links, refreshes the profile and from then on signs in with Facebook. The view shows
/// the link state; every failure ends with the view usable again and a text on the error overlay.
/// `FacebookLinkControllerOf<T>` serves views that add to the link panel (the account tab);
/// `FacebookLinkController` is the bare panel, as the leaderboard shows it for friends.
#pragma once
#include "application/ApplicationSignIn.h"
#include "application/VantleApplication.h"
#include "backend/FacebookHelper.h"
#include "backend/PlayFabPlayerProfile.h"
#include "engine/core/Log.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIScreenManager.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/performance/ApplicationState.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/widgets/PlayablesButton.h"

#include <functional>
#include <memory>

namespace Tandor {

// The link panel's view: a button and three animation clips, one for each link state. It holds no
// state itself; the controller tells it which clip to play.
class FacebookLinkView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    Engine::Handle<PlayablesButton> FacebookButton;
    std::string ConnectingAnimationState = "State_Connecting";
    std::string DisconnectedAnimationState = "State_Disconnected";
    std::string ConnectedAnimationState = "State_Connected";

    // Also called with false after a failed attempt, which takes the panel out of its connecting
    // state.
    void Setup(bool isLinked) { Play(isLinked ? ConnectedAnimationState : DisconnectedAnimationState); }
    void ShowConnecting() { Play(ConnectingAnimationState); }

    // Names the same clips that `Play` is given, so a new state needs an entry here for the
    // content check to know of it.
    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        needs.Clip(ConnectingAnimationState).Clip(DisconnectedAnimationState).Clip(ConnectedAnimationState);
    }
    static void Describe(Engine::FieldTable<FacebookLinkView>& fields) {
        fields.Base<Vantle::UIView>();
        fields.Add("FacebookButton", &FacebookLinkView::FacebookButton);
    }

private:
    void Play(const std::string& clip) {
        // A view without a playables controller keeps its look; the linking itself goes on
        // regardless.
        if (Vantle::PlayablesController* playables = Playables()) playables->Play(clip);
    }
};

// Runs the link as a chain of callbacks: start, Facebook initialisation if needed, login if
// needed, link, profile refresh. Success ends in `RefreshProfile` and failures go to `ShowError`;
// both unlock the view that the start locked. `T` must offer `Setup`, `ShowConnecting`,
// `SetInteractable` and a `FacebookButton`, as `FacebookLinkView` does.
template <class T>
class FacebookLinkControllerOf : public Vantle::UIViewControllerOf<T> {
public:
    using Vantle::UIViewControllerOf<T>::UIViewControllerOf;
    // Callbacks still pending hold their own share of the flag, so they can read it after the
    // controller is gone and return without touching `this`.
    ~FacebookLinkControllerOf() override { *mAlive = false; }

    /// Raised after a successful link.
    std::function<void()> OnLinkStatusChanged;
    // May be empty, in which case a failure resets the view but shows no text.
    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController;
    std::string CancelledErrorStringId = "CANCELLED_ERROR";
    std::string ConnectionErrorStringId = "CONNECTION_ERROR";
    std::string FacebookAccountAlreadyLinkedStringId = "ERROR_FACEBOOK_ALREADY_LINKED";
    std::string FacebookAccountLinkClaimedStringId = "ERROR_FACEBOOK_LINK_CLAIMED";
    std::string FacebookErrorStringId = "AUTHENTICATION_FACEBOOK_ERROR";

    void OnStartFacebookSignIn() {
        T* view = this->TypedView();
        if (view) {
            // Locked before the first asynchronous step, so that a second press cannot start
            // another link while one is running. A new way out of the chain must unlock it again.
            view->SetInteractable(false);
            view->ShowConnecting();
        }
        if (Vantle::FacebookHelper::Initialized()) {
            LoginFacebook();
            return;
        }
        // The local copy is what the lambda captures. Reading `mAlive` through `this` would itself
        // touch a controller that may be gone.
        std::shared_ptr<bool> alive = mAlive;
        Vantle::FacebookHelper::InitializeFacebook([this, alive] {
            if (*alive) LoginFacebook();
        });
    }

    void LoginFacebook() {
        // An existing Facebook login is reused, so the player is not asked to log in again.
        if (Vantle::FacebookHelper::LoggedIn()) {
            LinkFacebook(Vantle::FacebookHelper::FacebookToken());
            return;
        }
        std::shared_ptr<bool> alive = mAlive;
        Vantle::FacebookHelper::LoginFacebook(
            [this, alive](const std::string& token) {
                if (*alive) LinkFacebook(token);
            },
            [this, alive](bool cancelled, const std::string& error) {
                if (!*alive) return;
                if (!error.empty()) Engine::Log::Error("Facebook Link Error: " + error);
                // The cancelled flag alone chooses the text; the error string only goes to the
                // log.
                ShowError(cancelled ? CancelledErrorStringId : ConnectionErrorStringId);
            });
    }

    void LinkFacebook(const std::string&) {
        Vantle::VantleApplication* game = Menu::Game(this->Application());
        if (!game) {
            // Without the game's sign-in there is nothing to link to; the panel must not stay
            // waiting with its button dead.
            Engine::Log::Error("Facebook Link Error: no signed-in application to link to.");
            ShowError(ConnectionErrorStringId);
            return;
        }
        std::shared_ptr<bool> alive = mAlive;
        game->SignIn().LinkAuthenticator(
            Vantle::Authenticator::Facebook, false,
            [this, alive](const std::optional<Vantle::PlayFab::PlayFabError>& error) {
                // The flag is tested before anything else, since both the success and the failure
                // branch use members.
                if (!*alive) return;
                if (!error) {
                    RefreshProfile();
                    return;
                }
                // The backend's error code picks the text. 1011 and 1012 have texts of their own,
                // 1013 and 1143 share one, and any other code shows the connection error.
                switch (error->Error) {
                case 1011:
                    ShowError(FacebookAccountAlreadyLinkedStringId);
                    break;
                case 1012:
                    ShowError(FacebookAccountLinkClaimedStringId);
                    break;
                case 1013:
                case 1143:
                    // Only this case also ends the Facebook login. After the other errors a login
                    // that is still valid is reused on the next press, which goes straight to
                    // `LinkFacebook`.
                    Vantle::FacebookHelper::LogoutFacebook();
                    ShowError(FacebookErrorStringId);
                    break;
                default:
                    ShowError(ConnectionErrorStringId);
                    break;
                }
            });
    }

    // Runs once the link has gone through, because `IsLinked` reads the profile and would not see
    // the new identity without a refresh.
    void RefreshProfile() {
        Vantle::PlayFabPlayerProfile* profile = Menu::Profile(this->Application());
        if (!profile) {
            ShowError(ConnectionErrorStringId);
            return;
        }
        std::shared_ptr<bool> alive = mAlive;
        profile->Refresh([this, alive](bool ok) {
            if (!*alive) return;
            if (!ok) {
                ShowError(ConnectionErrorStringId);
                return;
            }
            // Listeners are told after the refresh, so they can already read the new state from
            // the profile, but before the view and the preferences change.
            if (OnLinkStatusChanged) OnLinkStatusChanged();
            // The view is fetched again and tested, as it may have gone while the requests were
            // running.
            if (T* view = this->TypedView()) {
                view->Setup(true);
                view->SetInteractable(true);
            }
            if (ApplicationState* preferences = Menu::Preferences(this->Application())) {
                // Stored as a plain int; `LogOutController` sets it back to -1.
                preferences->PreferredAuthenticator = int(Vantle::Authenticator::Facebook);
                preferences->Serialize();
            }
            // Comes last, so a derived class finds the view unlocked and the preference stored.
            OnLinked();
        });
    }

    // The common end of a failed link: unlocks the view, plays the disconnected clip, then shows
    // the text.
    void ShowError(const std::string& errorStringId) {
        if (T* view = this->TypedView()) {
            view->SetInteractable(true);
            view->Setup(false);
        }
        ShowErrorOverlay(errorStringId);
    }

    // Leaves the view alone, and does nothing without an overlay or a screen manager.
    void ShowErrorOverlay(const std::string& errorStringId) {
        GenericErrorOverlayController* overlay = _genericErrorOverlayController.TryGet();
        if (!overlay || !this->ScreenManager()) return;
        // The text is set before the overlay is shown. The overlay can be used by several
        // controllers, so a literal text from an earlier request is cleared.
        overlay->ErrorStringId = errorStringId;
        overlay->ErrorString.clear();
        Menu::ShowOverlay(this->ScreenManager(), overlay);
    }

    static void Describe(Engine::FieldTable<FacebookLinkControllerOf>& fields) {
        fields.template Base<Vantle::UIViewControllerOf<T>>();
        fields.Add("_genericErrorOverlayController",
                   &FacebookLinkControllerOf::_genericErrorOverlayController);
    }

protected:
    /// The texts a link can end with, for the content check.
    void DeclareLinkStrings(Vantle::ContentNeeds& needs) const {
        // Ids that are empty are left out, so a derived class can blank a text it does not use.
        for (const std::string* id :
             {&CancelledErrorStringId, &ConnectionErrorStringId, &FacebookAccountAlreadyLinkedStringId,
              &FacebookAccountLinkClaimedStringId, &FacebookErrorStringId})
            if (!id->empty()) needs.String(*id);
    }

    /// After a link has gone through and the profile shows it.
    virtual void OnLinked() {}

    // No session or no profile counts as not linked.
    bool IsLinked() const {
        Vantle::PlayFabPlayerProfile* profile = Menu::Profile(this->Application());
        return profile && profile->HasLoginIdentity(Vantle::LoginProvider::Facebook);
    }

    void OnBeforeTransitionIn() override {
        // Read from the profile each time the panel comes in, so a link made elsewhere shows up
        // here.
        if (T* view = this->TypedView()) view->Setup(IsLinked());
        MenuStrings::LocaliseView(this->View());
    }
    void OnTransitionInComplete() override {
        // The lambda needs no alive flag: `mLinkButton` removes the listener at the latest when
        // the controller is destroyed.
        if (T* view = this->TypedView())
            mLinkButton.Listen(view->FacebookButton, [this] { OnStartFacebookSignIn(); });
    }
    // Stops new presses only. A link already running goes on and may still update the view or show
    // an error.
    void OnBeforeTransitionOut() override { mLinkButton.Clear(); }

    // Shared with each pending callback; true until the destructor clears it.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);

private:
    ButtonListeners mLinkButton;
};

/// The link panel on its own: a button that links, and the link state.
class FacebookLinkController final : public FacebookLinkControllerOf<FacebookLinkView>,
                                     public Vantle::IContentNeeds {
public:
    using FacebookLinkControllerOf<FacebookLinkView>::FacebookLinkControllerOf;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        // The panel requests no other screen, hence the empty list; its texts are declared by the
        // base's helper.
        DeclareScreen(*this, needs, {});
        DeclareLinkStrings(needs);
    }
    static void Describe(Engine::FieldTable<FacebookLinkController>& fields) {
        fields.Base<FacebookLinkControllerOf<FacebookLinkView>>();
    }
};

} // namespace Tandor
