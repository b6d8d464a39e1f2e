/// The one policy by which the game judges a backend error: whether to retry it, whether it is a
/// connection failure and whether it is worth a log line; and the switch that makes every backend
/// call fail without being sent, for testing how screens cope.
#pragma once

#include "backend/client/PlayFabError.h"
#include "backend/client/PlayFabRecords.h"

namespace Vantle::PlayFab {

class PlayFabErrorHelper {
public:
    /// Ordered: the policy of an error is the smaller of its HTTP class and its code class.
    enum class ErrorRetryPolicy { Never = 0, Sometimes = 1, Always = 2 };

    static inline bool LogPlayfab = true;
    static inline bool SimulateFailure = false;

    static ErrorRetryPolicy RetryPolicy(const PlayFabError& error);
    static bool CanRetryError(const PlayFabError& error) {
        return RetryPolicy(error) != ErrorRetryPolicy::Never;
    }
    /// Any error that came with an HTTP status counts, whatever its code, as does a failed connection.
    static bool IsLocalConnectionError(const PlayFabError& error) {
        return error.HttpCode != 0 || error.Error == PlayFabErrorCode::ConnectionError;
    }
    static void Log(const PlayFabError& error);
    /// Forwards a cloud function's own log lines and script error.
    static void Log(const ExecuteCloudScriptResult& result);
    /// Code 1123 with HTTP 400, made once.
    static const PlayFabError& SimulatedFailureError();
};

} // namespace Vantle::PlayFab
