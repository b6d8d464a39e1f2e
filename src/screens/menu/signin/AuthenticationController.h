/// Signs the player in and gets the game ready: signing in by device id or social account,
/// synchronising the server clock, the session heartbeat, and waiting for the player's game data.
/// What comes after is the subclass's choice (`OnGameDataReady`): the first sign-in screen of a
/// launch goes on to the menu or the tutorial; a reconnecting dialog goes back to the race.
#pragma once
#include "application/IPlayerSession.h"
#include "backend/AuthenticationError.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/menu/signin/DataWaitTimer.h"
#include "screens/menu/signin/LoginView.h"

#include <memory>
#include <string>

namespace Vantle {
class PlayFabPlayerSession;
}

namespace Tandor {

class AuthenticationController : public Vantle::UIViewControllerOf<LoginView> {
public:
    using Vantle::UIViewControllerOf<LoginView>::UIViewControllerOf;
    ~AuthenticationController() override;

    int _dataTimeoutSeconds = 5;
    /// The device has no account yet.
    bool IsNewGame = false;

    std::string CancelledErrorStringId = "CANCELLED_ERROR";
    std::string ConnectionErrorStringId = "CONNECTION_ERROR";
    std::string NotAuthenticatedStringId = "NOT_AUTHENTICATED_ERROR";
    std::string InvalidUserErrorStringId = "AUTHENTICATION_INVALID_USER_ERROR";
    std::string BannedUserErrorStringId = "AUTHENTICATION_BANNED_USER_ERROR";
    std::string FacebookErrorStringId = "AUTHENTICATION_FACEBOOK_ERROR";
    std::string PlayingAnotherDeviceStringId = "AUTHENTICATION_OTHER_DEVICE";
    std::string ClientVersionMismatchStringId = "AUTHENTICATION_VERSION_MISMATCH";
    std::string TimeOutStringId = "AUTHENTICATION_TIME_OUT";

    bool WaitingForPlayerData() const { return mWaitForPlayerDataAndEnter; }
    float DataTimeout() const { return mDataTimeout.Elapsed(); }

    /// The text shown for a failed sign-in; public for the tests of the table of causes.
    std::string LoginFailedStringId(const Vantle::AuthenticationError& error) const;
    /// "mm:ss" of a span of seconds, negative spans as zero.
    static std::string MinutesSeconds(double seconds);

    static void Describe(Engine::FieldTable<AuthenticationController>& fields);

protected:
    virtual void OnGameDataReady() = 0;

    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnTransitionOutComplete() override;
    void OnUpdate() override;

    void OnLoginDevicePressed();
    void OnLoginFacebookPressed();
    void OnRetryPressed();
    void OnLoginComplete(Vantle::PlayFabPlayerSession& session);
    void OnLoginFailed(const Vantle::AuthenticationError& error);

    void ShowLogin(const std::string& text);
    void ShowRetry(const std::string& text);
    void ShowConnecting();
    static std::string Localised(const std::string& stringId);

private:
    void LoginFacebook();
    void StartGameDataSync();
    bool GameDataReady() const;
    Engine::Task HeartbeatRoutine(std::shared_ptr<bool> alive);

    ButtonListeners mButtons;
    DataWaitTimer mDataTimeout;
    bool mWaitForPlayerDataAndEnter = false;
    /// Goes false when the controller is destroyed: the heartbeat routine outlives the screen.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor
