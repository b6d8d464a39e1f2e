/*
 * Builds requests and looks up headers for both HttpRequest and HttpResponse, whose lists have the
 * same shape and share one search that ignores case. Put and Post start from Get and change only
 * the method and body.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/HttpResponse.h"

#include <strings.h>

namespace Engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

template <typename List>
const std::string* Find(const List& headers, std::string_view name) {
    // With repeated names the first one wins. The pointer leads into the list and is good only
    // until the list changes.
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return &value;
    return nullptr;
}

} // namespace

void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    for (auto& [key, existing] : Headers)
        if (SameName(key, name)) {
            existing = value;
            return;
        }
    // A new name goes to the end, which keeps the sending order.
    Headers.emplace_back(name, value);
}

const std::string* HttpRequest::FindHeader(std::string_view name) const {
    return Find(Headers, name);
}

const std::string* HttpResponse::FindHeader(std::string_view name) const {
    return Find(Headers, name);
}

HttpRequest HttpRequest::Get(std::string url, double timeoutSeconds) {
    HttpRequest r;
    r.Url = std::move(url);
    r.TimeoutSeconds = timeoutSeconds;
    return r;
}

HttpRequest HttpRequest::Put(std::string url, std::string body, double timeoutSeconds) {
    HttpRequest r = Get(std::move(url), timeoutSeconds);
    r.Method = Methods::Put;
    r.Body = std::move(body);
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, double timeoutSeconds) {
    HttpRequest r = Get(std::move(url), timeoutSeconds);
    r.Method = Methods::Post;
    r.Body = std::move(body);
    return r;
}

} // namespace Engine
