/// The social sign-in. There is no social network on the desktop: the token comes from the
/// command line (`--social-token`), issued by the server's operator, and the server checks it.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace Vantle {

class FacebookHelper {
public:
    static constexpr std::array<const char*, 3> FacebookPermissionKeys{"public_profile", "email",
                                                                       "user_friends"};

    /// The token the program was given; empty when none.
    static inline std::string ConfiguredToken;

    static bool Initialized() { return sInitialized; }
    static bool LoggedIn() { return sInitialized && sLoggedIn; }
    static const std::string& FacebookToken() { return sToken; }

    static void InitializeFacebook(const std::function<void()>& onComplete);
    /// The cancelled flag is true when the client is not initialised or no token was given.
    static void
    LoginFacebook(const std::function<void(const std::string& token)>& onSuccess,
                  const std::function<void(bool wasCancelled, const std::string& error)>& onFailure);
    static void LogoutFacebook();
    /// Back to the state at start-up; for tests.
    static void Reset();

private:
    static inline bool sInitialized = false;
    static inline bool sLoggedIn = false;
    static inline std::string sToken;
};

} // namespace Vantle
