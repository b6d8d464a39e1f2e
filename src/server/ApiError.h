/// A refused call: the HTTP status and the service error the client reads.
#pragma once

#include <stdexcept>
#include <string>

namespace Tandor {

/// Error codes of the wire. Refusals avoid the codes the client retries, so a refusal is final.
namespace ErrorCodes {
inline constexpr int InvalidParams = 1000;
inline constexpr int AccountNotFound = 1001;
inline constexpr int AccountBanned = 1002;
inline constexpr int UsernameNotAvailable = 1009;
inline constexpr int AccountAlreadyLinked = 1011;
inline constexpr int LinkedAccountAlreadyClaimed = 1012;
inline constexpr int InvalidFacebookToken = 1013;
inline constexpr int ItemNotFound = 1047;
inline constexpr int NameNotAvailable = 1058;
inline constexpr int InsufficientFunds = 1059;
inline constexpr int NotAuthenticated = 1074;
inline constexpr int WrongPrice = 1084;
inline constexpr int ServiceUnavailable = 1123;
inline constexpr int InvalidAPIEndpoint = 1131;
inline constexpr int FacebookAPIError = 1143;
inline constexpr int OverLimit = 1214;
inline constexpr int ProfaneDisplayName = 1234;
inline constexpr int RequestTooLarge = 1308;
} // namespace ErrorCodes

class ApiError : public std::runtime_error {
public:
    ApiError(int httpStatus, std::string name, int code, const std::string& message)
        : std::runtime_error(message), HttpStatus(httpStatus), Name(std::move(name)), Code(code) {}

    int HttpStatus;
    std::string Name; ///< The service's name of the code, e.g. "AccountNotFound".
    int Code;

    static ApiError BadRequest(std::string name, int code, const std::string& message) {
        return ApiError(400, std::move(name), code, message);
    }
    static ApiError InvalidParams(const std::string& message) {
        return BadRequest("InvalidParams", ErrorCodes::InvalidParams, message);
    }
};

} // namespace Tandor
