/*
 * Sends downloads and uploads through the shared HTTP client and reports each result through a
 * pair of optional callbacks. Both transfers build a request, cap the reply size and hand the
 * client a lambda that owns what it needs after the call has returned. In that lambda the response
 * is first logged if unusual, then tested for failure, and only then stored or passed on as text.
 */
#include "framework/WWWUtils.h"

#include "engine/core/Utf.h"
#include "engine/net/HttpClient.h"
#include "framework/FileUtils.h"
#include "framework/Logger.h"

#include <strings.h>

namespace Vantle {

namespace {

// The transfer flag is tested as well as the status, so a reply that broke off after a 200 still
// counts as failed. Any other status below 400 except 0 passes.
bool Failed(const Engine::HttpResponse& r) {
    return r.TransferFailed || r.Status == 0 || r.Status >= 400;
}

} // namespace

void WWWUtils::LogError(const Engine::HttpResponse& response) {
    // Time-outs, gateways and unavailable servers are expected on a phone network: only other
    // HTTP errors say something is wrong.
    if (response.Status == 0 || response.Status < 400) return;
    // These four statuses skip only the log; the callers still report them through OnFailure.
    switch (response.Status) {
    case 408:
    case 502:
    case 503:
    case 504:
        return;
    default:
        Logger::LogError(response.Error);
    }
}

void WWWUtils::GetFile(const std::string& url, const std::string& path, int timeout,
                       SuccessCallback OnSuccess, FailureCallback OnFailure) {
    Engine::HttpRequest request = Engine::HttpRequest::Get(url, timeout);
    request.MaxResponseBytes = MaxResponseBytes;
    // The path and callbacks are captured by value because the reply arrives after this function's
    // parameters are gone.
    Engine::HttpClient::Shared().Send(
        std::move(request), [path, OnSuccess = std::move(OnSuccess),
                             OnFailure = std::move(OnFailure)](const Engine::HttpResponse& r) {
            LogError(r);
            if (Failed(r)) {
                if (OnFailure) OnFailure(r.Status, r.Error);
                return;
            }
            const auto* bytes = reinterpret_cast<const uint8_t*>(r.Body.data());
            // OnSuccess is called only after the save, so its receiver can open the path straight
            // away. On a failed write OnFailure gets the HTTP status, which can be 200.
            if (!FileUtils::Save(path, std::span(bytes, r.Body.size()))) {
                // The download is lost when it cannot be stored: that is no success.
                if (OnFailure) OnFailure(r.Status, "Could not write the downloaded file to " + path);
                return;
            }
            if (OnSuccess) OnSuccess(path);
        });
}

void WWWUtils::SendFile(const std::string& url, int timeout, const Headers* headers,
                        std::span<const uint8_t> data, SuccessCallback OnSuccess, FailureCallback OnFailure) {
    // Copies the bytes into the request, so the caller's span need only stay valid until this call
    // returns.
    Engine::HttpRequest request = Engine::HttpRequest::Put(
        url, std::string(reinterpret_cast<const char*>(data.data()), data.size()), timeout);
    request.MaxResponseBytes = MaxResponseBytes;
    if (headers)
        for (const auto& [name, value] : *headers)
            request.SetHeader(name, value);
    // The body's type is always this one, whatever the caller set, and comes last.
    std::erase_if(request.Headers,
                  [](const auto& h) { return ::strcasecmp(h.first.c_str(), "content-type") == 0; });
    request.Headers.emplace_back("content-type", "application/octet-stream; charset=UTF-8");
    Engine::HttpClient::Shared().Send(
        std::move(request),
        [OnSuccess = std::move(OnSuccess), OnFailure = std::move(OnFailure)](const Engine::HttpResponse& r) {
            LogError(r);
            if (Failed(r)) {
                if (OnFailure) OnFailure(r.Status, r.Error);
                return;
            }
            // The byte order mark is stripped before the text is sanitised, and the callback
            // receives the cleaned text, not the raw reply bytes.
            if (OnSuccess) OnSuccess(Engine::Utf::SanitiseUtf8(Engine::Utf::StripBom(r.Body)));
        });
}

} // namespace Vantle
