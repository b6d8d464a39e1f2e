/// File transfers over HTTP outside the backend client: download into a local file, upload a byte
/// body. Requests return at once; callbacks run later on the main thread.
#pragma once

#include "engine/core/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace Engine {
class HttpResponse;
}

namespace Vantle {

class WWWUtils {
public:
    using SuccessCallback = std::function<void(const std::string&)>;
    /// Status code (0 when no answer came) and error text.
    using FailureCallback = std::function<void(long, const std::string&)>;
    using Headers = Engine::OrderedMap<std::string, std::string>;

    /// GET url (http or https only) with a time-out in seconds (0: none); on success writes the
    /// body to path (creating its folder) and calls OnSuccess(path). A failed request, or a body
    /// that could not be written, calls OnFailure. Either callback may be empty.
    static void GetFile(const std::string& url, const std::string& path, int timeout,
                        SuccessCallback OnSuccess, FailureCallback OnFailure);
    /// PUT data to url with the headers in their order (headers may be null), then
    /// "content-type: application/octet-stream; charset=UTF-8"; OnSuccess gets the reply as text.
    static void SendFile(const std::string& url, int timeout, const Headers* headers,
                         std::span<const uint8_t> data, SuccessCallback OnSuccess, FailureCallback OnFailure);

    /// The largest reply taken; longer ones fail.
    static constexpr size_t MaxResponseBytes = 256u << 20;

private:
    static void LogError(const Engine::HttpResponse& response);
};

} // namespace Vantle
