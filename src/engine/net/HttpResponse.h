/// The outcome of one HTTP exchange: the status (0 when nothing answered), headers, body and, when
/// it failed, why.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class HttpResponse {
public:
    long Status = 0;             ///< The HTTP status of the final answer; 0 when no answer came.
    bool TransferFailed = false; ///< No connection, time-out, cut-off body, refused address…
    std::string Error;           ///< Empty on success; the transfer error or the status line otherwise.
    std::vector<std::pair<std::string, std::string>> Headers; ///< Of the final answer, in order.
    std::string Body; ///< Decoded (gzip undone); what arrived, even on an HTTP error.

    /// The exchange completed with a status below 400.
    bool Succeeded() const { return !TransferFailed && Status > 0 && Status < 400; }
    /// The value of a header (names compare without case), or nullptr.
    const std::string* FindHeader(std::string_view name) const;
};

} // namespace Engine
