/*
 * Takes the player from the sign-in buttons to loaded game data. A successful login, by device or
 * Facebook, starts a routine that synchronises server time, sends a heartbeat and acts on its
 * result. A valid heartbeat starts the data refreshes, and OnUpdate then polls until everything is
 * ready or the timeout runs out. Failures lead back to the login or retry state with a localised
 * message. Callbacks can outlive the screen, so they share a flag that tells them whether it still
 * exists.
 */
#include "screens/menu/signin/AuthenticationController.h"

#include "application/ApplicationSignIn.h"
#include "application/VantleApplication.h"
#include "backend/FacebookHelper.h"
#include "backend/PlayFabPlayerProfile.h"
#include "backend/PlayFabPlayerSession.h"
#include "backend/PlayFabStoreManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "gamedata/performance/ApplicationState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"

#include <fmt/format.h>

namespace Tandor {

using Vantle::AuthenticationError;
using Vantle::PlayFabPlayerSession;

// Pending callbacks and the heartbeat routine hold their own reference to this flag, so they can
// read it after the screen is destroyed and stop before touching its members.
AuthenticationController::~AuthenticationController() {
    *mAlive = false;
}

std::string AuthenticationController::Localised(const std::string& stringId) {
    return MenuStrings::Error(stringId);
}

void AuthenticationController::ShowLogin(const std::string& text) {
    if (LoginView* view = TypedView()) view->ShowLoginState(IsNewGame, text);
}
void AuthenticationController::ShowRetry(const std::string& text) {
    if (LoginView* view = TypedView()) view->ShowRetryState(text);
}
void AuthenticationController::ShowConnecting() {
    if (LoginView* view = TypedView()) view->ShowConnectingState();
}

void AuthenticationController::OnBeforeTransitionIn() {
    // Cleared here rather than when the screen is in: an automatic sign-in starts before that, and
    // its data wait must not be forgotten when the transition ends.
    mDataTimeout.TimeoutSeconds = _dataTimeoutSeconds > 0 ? _dataTimeoutSeconds : 5;
    mDataTimeout.Stop();
    mWaitForPlayerDataAndEnter = false;
    // Automated syncs stay paused for as long as the screen is up; OnTransitionOutComplete resumes
    // them.
    if (Vantle::IApplication* application = Application()) application->SetPauseAutomatedSyncs(true);
    MenuStrings::LocaliseView(View());
}

void AuthenticationController::OnTransitionInComplete() {
    if (LoginView* view = TypedView()) {
        mButtons.Listen(view->RetryButton, [this] { OnRetryPressed(); });
        // New game and device sign-in share one handler; the two buttons differ in the view alone.
        mButtons.Listen(view->NewGameButton, [this] { OnLoginDevicePressed(); });
        mButtons.Listen(view->DeviceButton, [this] { OnLoginDevicePressed(); });
        mButtons.Listen(view->FacebookButton, [this] { OnLoginFacebookPressed(); });
    }
}

void AuthenticationController::OnBeforeTransitionOut() {
    mButtons.Clear();
}

void AuthenticationController::OnTransitionOutComplete() {
    if (Vantle::IApplication* application = Application()) application->SetPauseAutomatedSyncs(false);
}

void AuthenticationController::OnLoginDevicePressed() {
    Vantle::VantleApplication* game = Menu::Game(Application());
    if (!game) return;
    ShowConnecting();
    // The copy is captured by value beside the raw this pointer. The flag has to be tested before
    // any member is used, because the answer may come after the screen has gone.
    std::shared_ptr<bool> alive = mAlive;
    game->SignIn().Login(
        true, Vantle::Authenticator::Device,
        [this, alive](PlayFabPlayerSession& session) {
            if (*alive) OnLoginComplete(session);
        },
        [this, alive](const AuthenticationError& error) {
            if (*alive) OnLoginFailed(error);
        });
}

void AuthenticationController::OnLoginFacebookPressed() {
    ShowConnecting();
    // Facebook has to be initialised before a login. The first press may therefore wait for that
    // callback, while later ones go straight on.
    if (Vantle::FacebookHelper::Initialized()) {
        LoginFacebook();
        return;
    }
    std::shared_ptr<bool> alive = mAlive;
    Vantle::FacebookHelper::InitializeFacebook([this, alive] {
        if (*alive) LoginFacebook();
    });
}

void AuthenticationController::LoginFacebook() {
    std::shared_ptr<bool> alive = mAlive;
    // Shared by the two paths below: an existing Facebook login goes straight to the game sign-in,
    // a new one gets there from the success callback. It tests the flag itself, so that callback
    // needs no test of its own.
    auto signIn = [this, alive] {
        if (!*alive) return;
        Vantle::VantleApplication* game = Menu::Game(Application());
        if (!game) return;
        game->SignIn().Login(
            true, Vantle::Authenticator::Facebook,
            [this, alive](PlayFabPlayerSession& session) {
                if (*alive) OnLoginComplete(session);
            },
            [this, alive](const AuthenticationError& error) {
                if (*alive) OnLoginFailed(error);
            });
    };
    if (Vantle::FacebookHelper::LoggedIn()) {
        signIn();
        return;
    }
    Vantle::FacebookHelper::LoginFacebook(
        [signIn](const std::string&) { signIn(); },
        [this, alive](bool cancelled, const std::string& error) {
            if (!*alive) return;
            if (!error.empty()) Engine::Log::Error(fmt::format("Facebook Login Error: {}", error));
            // Returns to the login choices, with separate messages for a cancelled login and a
            // failed one.
            ShowLogin(Localised(cancelled ? CancelledErrorStringId : ConnectionErrorStringId));
        });
}

void AuthenticationController::OnLoginComplete(PlayFabPlayerSession& session) {
    // The method that worked is saved as the preferred one before the heartbeat, so it is kept
    // even if a later step fails.
    if (ApplicationState* preferences = Menu::Preferences(Application())) {
        preferences->PreferredAuthenticator = int(session.Authenticator);
        preferences->Serialize();
    }
    // The routine belongs to the application: a sign-in screen that leaves does not stop it.
    if (Vantle::IApplication* application = Application()) application->StartTask(HeartbeatRoutine(mAlive));
}

Engine::Task AuthenticationController::HeartbeatRoutine(std::shared_ptr<bool> alive) {
    Vantle::VantleApplication* game = Menu::Game(Application());
    if (!game) co_return;
    // Held by shared pointer so that the callback keeps the value alive on its own, whatever
    // becomes of this routine.
    auto synchronised = std::make_shared<bool>(false);
    // The callback's own result is ignored. It just ends the wait, and ServerTimeValid below
    // decides whether the time can be used.
    game->SignIn().SyncServerTime([synchronised](bool) { *synchronised = true; });
    while (!*synchronised)
        co_await Engine::NextFrame();
    // The flag is tested again after each wait, since the screen may have been destroyed while the
    // routine was suspended.
    if (!*alive) co_return;
    if (!game->ServerTimeValid()) {
        ShowRetry(Localised(ConnectionErrorStringId));
        co_return;
    }
    PlayFabPlayerSession* session = game->SignIn().Session();
    if (!session) {
        ShowRetry(Localised(NotAuthenticatedStringId));
        co_return;
    }
    co_await session->SendHeartbeat();
    if (!*alive) co_return;
    // Fetched again because the session may have ended or been replaced during the heartbeat; the
    // old pointer must not be used past this point.
    session = game->SignIn().Session();
    if (!session) {
        ShowRetry(Localised(NotAuthenticatedStringId));
        co_return;
    }
    using Result = PlayFabPlayerSession::HeartbeatResult;
    switch (session->LatestHeartbeatResult()) {
    case Result::Valid:
        StartGameDataSync();
        break;
    case Result::DeviceError: {
        // The time until the other device's heartbeat expires is put into the message as minutes
        // and seconds.
        double seconds = (session->HeartbeatExpireTime() - Engine::DateTime::UtcNow()).TotalSeconds();
        std::string text = Localised(PlayingAnotherDeviceStringId);
        size_t at = text.find("{0}");
        if (at != std::string::npos) text.replace(at, 3, MinutesSeconds(seconds));
        ShowRetry(text);
        break;
    }
    case Result::VersionError:
        ShowRetry(Localised(ClientVersionMismatchStringId));
        break;
    case Result::NotAuthenticated:
        ShowRetry(Localised(NotAuthenticatedStringId));
        break;
    case Result::Invalid:
    case Result::ConnectionError:
        ShowRetry(Localised(ConnectionErrorStringId));
        break;
    }
}

std::string AuthenticationController::MinutesSeconds(double seconds) {
    // Fractions are dropped and negative times count as zero, so 125.9 gives 02:05 and -3 gives
    // 00:00. Minutes do not roll over into hours: 3725 gives 62:05.
    int64_t whole = seconds > 0 ? int64_t(seconds) : 0;
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void AuthenticationController::StartGameDataSync() {
    Vantle::IApplication* application = Application();
    if (Vantle::PlayFabPlayerProfile* profile = Menu::Profile(application)) profile->Refresh({});
    if (TitleData* title = Menu::Title(application)) title->Refresh(std::nullopt);
    if (PlayerData* player = Menu::Player(application)) player->Refresh(std::nullopt);
    // The catalogue is fetched again only when the present one is not valid, unlike the three
    // refreshes above.
    if (auto* store = Menu::Store(application); store && !store->IsCatalogValid()) store->RefreshCatalog({});
    // The timeout starts together with the wait flag, which is what makes OnUpdate begin polling.
    mDataTimeout.Start();
    mWaitForPlayerDataAndEnter = true;
}

bool AuthenticationController::GameDataReady() const {
    Vantle::IApplication* application = Application();
    auto* store = Menu::Store(application);
    auto* profile = Menu::Profile(application);
    TitleData* title = Menu::Title(application);
    PlayerData* player = Menu::Player(application);
    // One missing or invalid part is enough to keep the player waiting, server time included.
    return store && store->IsCatalogValid() && profile && profile->IsValid() && title && title->IsValid() &&
           player && player->IsValid() && application->ServerTimeValid();
}

void AuthenticationController::OnUpdate() {
    if (!mWaitForPlayerDataAndEnter) return;
    if (GameDataReady()) {
        // Cleared before OnGameDataReady is called, so the entry step runs once per wait.
        mWaitForPlayerDataAndEnter = false;
        mDataTimeout.Stop();
        if (Vantle::VantleApplication* game = Menu::Game(Application()))
            game->SignIn().BeginScheduledHeartbeat();
        OnGameDataReady();
        return;
    }
    // Unscaled time keeps the timeout running at real speed even if game time is slowed or paused.
    if (mDataTimeout.Advance(Engine::Time::UnscaledDeltaTime())) {
        mWaitForPlayerDataAndEnter = false;
        ShowRetry(Localised(TimeOutStringId));
    }
}

void AuthenticationController::OnRetryPressed() {
    // Pressed during a wait, retry restarts the refreshes and the timeout. After a timeout the
    // flag is already false, so an existing session goes through time sync and heartbeat again
    // instead.
    if (mWaitForPlayerDataAndEnter) {
        StartGameDataSync();
    } else if (PlayFabPlayerSession* session = Menu::Session(Application())) {
        OnLoginComplete(*session);
    }
    ShowConnecting();
}

std::string AuthenticationController::LoginFailedStringId(const AuthenticationError& error) const {
    using Internal = AuthenticationError::InternalErrorCode;
    // Internal errors are judged first. With none set, the PlayFab code decides, provided an HTTP
    // status came with it; whatever remains counts as a connection error.
    switch (error.InternalError) {
    case Internal::FacebookInitializationError:
    case Internal::FacebookLoginError:
        return FacebookErrorStringId;
    case Internal::PlayFabIdError:
        return InvalidUserErrorStringId;
    case Internal::None:
        break;
    }
    if (error.PlayFabError && error.PlayFabError->HttpCode != 0) {
        switch (error.PlayFabError->Error) {
        case 1002: // AccountBanned
            return BannedUserErrorStringId;
        case 1013: // InvalidFacebookToken
        case 1143: // FacebookAPIError
            // Logging out forces a new Facebook login on the next press. LoginFacebook would
            // otherwise see the player as logged in and reuse the rejected login.
            Vantle::FacebookHelper::LogoutFacebook();
            return FacebookErrorStringId;
        default:
            break;
        }
    }
    return ConnectionErrorStringId;
}

void AuthenticationController::OnLoginFailed(const AuthenticationError& error) {
    std::string text = Localised(LoginFailedStringId(error));
    Vantle::IApplication* application = Application();
    // A player who is already authenticated is offered a retry rather than the choice of sign-in
    // methods.
    if (application && application->Authenticated())
        ShowRetry(text);
    else
        ShowLogin(text);
}

void AuthenticationController::Describe(Engine::FieldTable<AuthenticationController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<LoginView>>();
    fields.Add("_dataTimeoutSeconds", &AuthenticationController::_dataTimeoutSeconds);
}

} // namespace Tandor
