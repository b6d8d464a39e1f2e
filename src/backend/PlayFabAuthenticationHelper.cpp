/*
 * Puts one common front on the client's sign-in, link and unlink calls. Each of them first passes
 * through Refused, which may answer with a failure on the spot, and otherwise goes to the shared
 * PlayFabClient with callbacks that tolerate an empty failure or completion function. Log-out
 * takes neither step and only drops the client's credentials.
 */
#include "backend/PlayFabAuthenticationHelper.h"

#include <utility>

#include "backend/PlayFabErrorHelper.h"

namespace Vantle::PlayFab {

namespace {

// Builds locally the error for an empty id or token, so the caller sees the same error type as for
// an answer from the service.
PlayFabError Missing(const char* message) {
    PlayFabError e;
    e.Error = PlayFabErrorCode::InvalidDeviceID;
    e.ErrorName = "InvalidDeviceID";
    e.ErrorMessage = message;
    return e;
}

// True means fail has already been called and the caller must return without sending, or the
// request would be answered twice. The simulated failure is tested first, so it wins over an empty
// id. A null idOrToken skips the empty-text test and leaves only the simulated failure.
template <class Fail>
bool Refused(const std::string* idOrToken, const char* emptyMessage, const Fail& fail) {
    if (PlayFabErrorHelper::SimulateFailure) {
        fail(PlayFabErrorHelper::SimulatedFailureError());
        return true;
    }
    if (idOrToken && idOrToken->empty()) {
        fail(Missing(emptyMessage));
        return true;
    }
    return false;
}

// Copies the callback into a wrapper that can be called even when the caller gave none; calling an
// empty std::function would throw.
PlayFabAuthenticationHelper::LoginFailure Safe(const PlayFabAuthenticationHelper::LoginFailure& f) {
    return [f](const PlayFabError& e) {
        if (f) f(e);
    };
}

// Succeeded and Failed split one Completion into the client's two callbacks: success passes
// nullopt, failure passes the error. Both hold their own copy, so the caller's function may be
// gone when the answer comes.
std::function<void()> Succeeded(const PlayFabAuthenticationHelper::Completion& c) {
    return [c] {
        if (c) c(std::nullopt);
    };
}

PlayFabClient::ErrorCallback Failed(const PlayFabAuthenticationHelper::Completion& c) {
    return [c](const PlayFabError& e) {
        if (c) c(e);
    };
}

constexpr const char* kNoId = "No ID specified.";
constexpr const char* kNoToken = "No Facebook token specified.";

} // namespace

void PlayFabAuthenticationHelper::LoginWithId(const std::string& id, bool createAccount,
                                              const LoginSuccess& onLoginSuccess,
                                              const LoginFailure& onLoginFailed) {
    auto fail = Safe(onLoginFailed);
    // Refused runs fail before this method returns, so a caller can get its failure while still
    // inside the call.
    if (Refused(&id, kNoId, fail)) return;
    PlayFabClient::Instance().LoginWithCustomID(id, createAccount, onLoginSuccess, fail);
}

void PlayFabAuthenticationHelper::LoginWithFacebookToken(const std::string& accessToken, bool createAccount,
                                                         const LoginSuccess& onLoginSuccess,
                                                         const LoginFailure& onLoginFailed) {
    auto fail = Safe(onLoginFailed);
    if (Refused(&accessToken, kNoToken, fail)) return;
    PlayFabClient::Instance().LoginWithFacebook(accessToken, createAccount, onLoginSuccess, fail);
}

void PlayFabAuthenticationHelper::LinkDeviceId(const std::string& id, bool forceLink,
                                               const Completion& onComplete) {
    if (Refused(&id, kNoId, Failed(onComplete))) return;
    PlayFabClient::Instance().LinkCustomID(id, forceLink, Succeeded(onComplete), Failed(onComplete));
}

void PlayFabAuthenticationHelper::UnlinkDeviceId(const std::string& id, const Completion& onComplete) {
    if (Refused(&id, kNoId, Failed(onComplete))) return;
    PlayFabClient::Instance().UnlinkCustomID(id, Succeeded(onComplete), Failed(onComplete));
}

void PlayFabAuthenticationHelper::LinkFacebookAccount(const std::string& accessToken, bool forceLink,
                                                      const Completion& onComplete) {
    if (Refused(nullptr, nullptr, Failed(onComplete))) return;
    PlayFabClient::Instance().LinkFacebookAccount(accessToken, forceLink, Succeeded(onComplete),
                                                  Failed(onComplete));
}

void PlayFabAuthenticationHelper::UnlinkFacebookAccount(const Completion& onComplete) {
    if (Refused(nullptr, nullptr, Failed(onComplete))) return;
    PlayFabClient::Instance().UnlinkFacebookAccount(Succeeded(onComplete), Failed(onComplete));
}

void PlayFabAuthenticationHelper::Logout() {
    PlayFabClient::Instance().ForgetAllCredentials();
}

} // namespace Vantle::PlayFab
