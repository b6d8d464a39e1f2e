/// What to send in one HTTP exchange: method, address, headers in order, body and limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class HttpRequest {
public:
    enum class Methods { Get, Put, Post };

    Methods Method = Methods::Get;
    std::string Url; ///< http:// or https:// only; anything else fails without being sent.
    std::vector<std::pair<std::string, std::string>> Headers; ///< Sent in this order.
    std::string Body;                                         ///< Bytes; sent with PUT and POST.
    double TimeoutSeconds = 30;                               ///< The whole exchange; 0 or less: none.
    bool CompressBody = false;           ///< Send the body gzip-compressed, with "Content-Encoding: gzip".
    size_t MaxResponseBytes = 64u << 20; ///< A longer (decoded) reply is cut off and fails.

    /// Sets a header, replacing one of the same name (names compare without case) in its place.
    void SetHeader(std::string_view name, std::string_view value);
    /// The value of a header, or nullptr.
    const std::string* FindHeader(std::string_view name) const;

    static HttpRequest Get(std::string url, double timeoutSeconds = 30);
    static HttpRequest Put(std::string url, std::string body, double timeoutSeconds = 30);
    static HttpRequest Post(std::string url, std::string body, double timeoutSeconds = 30);
};

} // namespace Engine
