/// Sign-in, linking and unlinking with this device's id or a social token. On the desktop the
/// device id signs in as a custom id.
#pragma once

#include "backend/client/PlayFabClient.h"

#include <functional>
#include <optional>
#include <string>

namespace Vantle::PlayFab {

class PlayFabAuthenticationHelper {
public:
    using LoginSuccess = std::function<void(const LoginResult&)>;
    using LoginFailure = std::function<void(const PlayFabError&)>;
    /// Nothing on success, the service's error on failure.
    using Completion = std::function<void(const std::optional<PlayFabError>&)>;

    static void LoginWithId(const std::string& id, bool createAccount, const LoginSuccess& onLoginSuccess,
                            const LoginFailure& onLoginFailed);
    static void LoginWithFacebookToken(const std::string& accessToken, bool createAccount,
                                       const LoginSuccess& onLoginSuccess, const LoginFailure& onLoginFailed);
    static void LinkDeviceId(const std::string& id, bool forceLink, const Completion& onComplete);
    static void UnlinkDeviceId(const std::string& id, const Completion& onComplete);
    static void LinkFacebookAccount(const std::string& accessToken, bool forceLink,
                                    const Completion& onComplete);
    static void UnlinkFacebookAccount(const Completion& onComplete);
    /// Forgets the session ticket; nothing is sent.
    static void Logout();
};

} // namespace Vantle::PlayFab
