/*
 * Ranks an error by how far a retry can help and uses that rank to decide what gets logged.
 * RetryPolicy takes the lower of two independent verdicts, one from the HTTP status and one from
 * the service's code, and Log for errors is built on it. Log for cloud function results does not
 * rank anything. LogPlayfab, when off, silences both.
 */
#include "backend/PlayFabErrorHelper.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Vantle::PlayFab {

using Policy = PlayFabErrorHelper::ErrorRetryPolicy;

namespace {

Policy HttpClass(int httpCode) {
    switch (httpCode) {
    case 0:
    case 200:
    case 408:
    case 502:
    case 503:
    case 504:
        return Policy::Always;
    case 400:
        return Policy::Sometimes;
    default:
        return Policy::Never; // 500 among them: a server that broke on this request will again
    }
}

Policy CodeClass(int code) {
    switch (code) {
    case PlayFabErrorCode::Success:
    case PlayFabErrorCode::ConnectionError:
        return Policy::Always;
    case PlayFabErrorCode::ServiceUnavailable:
    case PlayFabErrorCode::DownstreamServiceUnavailable:
    case PlayFabErrorCode::InvalidAPIEndpoint:
    case PlayFabErrorCode::ConcurrentEditError:
    case PlayFabErrorCode::APIClientRequestRateLimitExceeded:
    case PlayFabErrorCode::OverLimit:
    case PlayFabErrorCode::DataUpdateRateExceeded:
    case PlayFabErrorCode::APIConcurrentRequestLimitExceeded:
        return Policy::Sometimes;
    default:
        return Policy::Never;
    }
}

} // namespace

Policy PlayFabErrorHelper::RetryPolicy(const PlayFabError& error) {
    // The stricter verdict wins: HTTP 503 with ConcurrentEditError is min(Always, Sometimes), so
    // Sometimes, while HTTP 500 gives Never whatever the code.
    return std::min(HttpClass(error.HttpCode), CodeClass(error.Error));
}

void PlayFabErrorHelper::Log(const PlayFabError& error) {
    if (!LogPlayfab) return;
    Policy policy = RetryPolicy(error);
    // Errors a retry may cure stay out of the log, with one exception: Sometimes with no HTTP
    // status. ServiceUnavailable is dropped with status 400 but logged with status 0.
    if (policy == Policy::Always || (policy == Policy::Sometimes && error.HttpCode != 0)) return;
    if (error.HttpCode != 0) Engine::Log::Error(error.HttpStatus);
    Engine::Log::Error(error.GenerateErrorReport());
}

void PlayFabErrorHelper::Log(const ExecuteCloudScriptResult& result) {
    if (!LogPlayfab) return;
    // Everything but Info and Debug is logged as an error, an unknown level included.
    for (const LogStatement& line : result.Logs)
        if (line.Level != "Info" && line.Level != "Debug") Engine::Log::Error(line.Message);
    if (result.Error)
        Engine::Log::Error(fmt::format("Error in Function{0}: {1} \n Message: {2} \n StackTrace: {3}",
                                       result.FunctionName, result.Error->Error, result.Error->Message,
                                       result.Error->StackTrace));
}

const PlayFabError& PlayFabErrorHelper::SimulatedFailureError() {
    static const PlayFabError error = [] {
        PlayFabError e;
        e.Error = PlayFabErrorCode::ServiceUnavailable;
        e.ErrorName = "ServiceUnavailable";
        e.HttpCode = 400;
        e.ErrorMessage = "Simulating Failures";
        e.HttpStatus = "Simulating Failures";
        return e;
    }();
    return error;
}

} // namespace Vantle::PlayFab
