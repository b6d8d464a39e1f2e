/// The service's answer to a failed call: the HTTP status it came with (0 when nothing answered)
/// and the service's own error code, name and message.
#pragma once

#include <string>

namespace Vantle::PlayFab {

/// The error codes this game acts on; the service has many more, all carried as plain ints.
namespace PlayFabErrorCode {
inline constexpr int Success = 0;
inline constexpr int Unknown = 1;
inline constexpr int ConnectionError = 2;
inline constexpr int AccountNotFound = 1001;
inline constexpr int InvalidDeviceID = 1060;
inline constexpr int NotAuthenticated = 1074;
inline constexpr int ServiceUnavailable = 1123;
inline constexpr int DownstreamServiceUnavailable = 1127;
inline constexpr int InvalidAPIEndpoint = 1131;
inline constexpr int ConcurrentEditError = 1133;
inline constexpr int APIClientRequestRateLimitExceeded = 1199;
inline constexpr int CloudScriptAPIRequestError = 1210;
inline constexpr int OverLimit = 1214;
inline constexpr int DataUpdateRateExceeded = 1287;
inline constexpr int APIConcurrentRequestLimitExceeded = 1342;
} // namespace PlayFabErrorCode

struct PlayFabError {
    int HttpCode = 0;       ///< 0 when the failure carried no HTTP status.
    std::string HttpStatus; ///< "BadRequest", "ServiceUnavailable", … or the transfer error.
    int Error = 0;          ///< A `PlayFabErrorCode`.
    std::string ErrorName;  ///< The service's name for the code, e.g. "AccountNotFound".
    std::string ErrorMessage;
    std::string ApiCall; ///< The call that failed, for the report.

    /// One line for the log: the call, the code and its name, and the message.
    std::string GenerateErrorReport() const;
};

} // namespace Vantle::PlayFab
