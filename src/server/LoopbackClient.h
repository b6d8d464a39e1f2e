/// A plain blocking HTTP client for tools and benchmarks that drive a server from outside the
/// game: one keep-alive connection, one request at a time.
#pragma once

#include <memory>
#include <string>

namespace Tandor {

class LoopbackClient {
public:
    explicit LoopbackClient(const std::string& url);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    /// POSTs a client call with an optional session ticket; the HTTP status, 0 when nothing
    /// answered. The answer's body lands in response.
    int Call(const std::string& call, const std::string& body, const std::string& ticket,
             std::string* response = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace Tandor
