/// The client API without its transport: one call by name, with the ticket from X-Authorization
/// and the inflated body, answered with an HTTP status and the JSON envelope of the wire.
#pragma once

#include "server/ServerCore.h"

#include <string>

namespace Tandor {

struct ApiResponse {
    int Status = 200;
    std::string Body;
};

class ClientApi {
public:
    static constexpr int kMaxDepth = 16; ///< Deeper JSON is refused before any handler sees it.

    explicit ClientApi(ServerCore& core) : mCore(core) {}

    /// host is the Host header the client used, so addresses handed out reach this server the way
    /// the client reached it (a friend's machine, not loopback).
    ApiResponse Call(const std::string& call, const std::string& authorization, const std::string& body,
                     const std::string& host = {});

    /// The envelope of a refusal.
    static ApiResponse Refusal(int httpStatus, const std::string& name, int code, const std::string& message);

private:
    std::string Dispatch(const std::string& call, const std::string& authorization, const std::string& body,
                         const std::string& host);
    CallContext Authenticate(const std::string& ticket);

    ServerCore& mCore;
};

} // namespace Tandor
