/// Why a sign-in failed, as the sign-in screens need to know it: a failure of the social client, a
/// sign-in that found another player than the running session's, or the service's own error.
#pragma once

#include "backend/client/PlayFabError.h"

#include <optional>

namespace Vantle {

/// How the player signed in.
enum class Authenticator { Device = 0, Facebook = 1 };

class AuthenticationError {
public:
    enum class InternalErrorCode {
        None = 0,
        FacebookInitializationError = 1,
        FacebookLoginError = 2,
        PlayFabIdError = 3
    };

    InternalErrorCode InternalError = InternalErrorCode::None;
    std::optional<PlayFab::PlayFabError> PlayFabError;
};

} // namespace Vantle
