/*
 * Keeps the social sign-in as process-wide static state: initialise first, then log in, which
 * copies the configured token into the session and answers through a callback before returning.
 */
#include "backend/FacebookHelper.h"

#include "engine/core/Log.h"

namespace Vantle {

void FacebookHelper::InitializeFacebook(const std::function<void()>& onComplete) {
    if (sInitialized) Engine::Log::Error("Facebook is already initialized.");
    // A second call logs an error but still reaches onComplete, so a waiting caller goes on.
    sInitialized = true;
    if (onComplete) onComplete();
}

void FacebookHelper::LoginFacebook(const std::function<void(const std::string&)>& onSuccess,
                                   const std::function<void(bool, const std::string&)>& onFailure) {
    if (!sInitialized) {
        Engine::Log::Error("Attempting Facebook Login before initialization.");
        if (onFailure) onFailure(true, {});
        return;
    }
    if (!sLoggedIn) {
        // No dialog to show: a missing token is the player closing it without signing in.
        if (ConfiguredToken.empty()) {
            if (onFailure) onFailure(true, {});
            return;
        }
        sToken = ConfiguredToken;
        sLoggedIn = true;
    }
    // When already logged in, the kept token is given again without reading ConfiguredToken.
    if (onSuccess) onSuccess(sToken);
}

void FacebookHelper::LogoutFacebook() {
    if (!LoggedIn()) return;
    // ConfiguredToken stays, so a later login can succeed again.
    sLoggedIn = false;
    sToken.clear();
}

void FacebookHelper::Reset() {
    sInitialized = false;
    sLoggedIn = false;
    sToken.clear();
    ConfiguredToken.clear();
}

} // namespace Vantle
