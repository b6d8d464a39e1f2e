/*
 * Sends client calls over one reused httplib connection and reduces each outcome to a status
 * number and a text. The HTTP library stays behind Impl, so users of the header do not include it.
 */
#include "server/LoopbackClient.h"

#include <httplib.h>

namespace Tandor {

struct LoopbackClient::Impl {
    explicit Impl(const std::string& url) : Http(url) {
        Http.set_keep_alive(true);
        Http.set_tcp_nodelay(true);
        // Thirty seconds; a server that takes longer to answer makes Call return 0.
        Http.set_read_timeout(30, 0);
    }
    httplib::Client Http;
};

LoopbackClient::LoopbackClient(const std::string& url) : mImpl(std::make_unique<Impl>(url)) {}

// Defaulted here and not in the header, because unique_ptr needs the complete Impl to delete it.
LoopbackClient::~LoopbackClient() = default;

int LoopbackClient::Call(const std::string& call, const std::string& body, const std::string& ticket,
                         std::string* response) {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    auto res = mImpl->Http.Post(("/Client/" + call).c_str(), headers, body, "application/json");
    if (!res) {
        // With a result of 0, response holds the library's error name and not a server's answer.
        if (response) *response = httplib::to_string(res.error());
        return 0;
    }
    if (response) *response = std::move(res->body);
    return res->status;
}

} // namespace Tandor
