/// What every call handler shares: the database, the content, the clock and the addresses the
/// server hands out; and, per call, who is asking.
#pragma once

#include "engine/core/Clock.h"
#include "server/PlayerRules.h"
#include "server/ServerContent.h"
#include "server/Store.h"

#include <atomic>
#include <string>

namespace Tandor {

struct ServerCore {
    Store& Data;
    const ServerContent& Content;
    const Engine::IClock& Clock;
    std::string PublicUrl;  ///< "http://host:port" of the client API, for content addresses.
    std::string UploadHost; ///< IPv4 address of the upload server.
    std::atomic<int> UploadPort{0};

    /// Milliseconds since 1970-01-01T00:00:00Z.
    std::int64_t Now() const { return Clock.UtcNow().ToUnixMilliseconds(); }
    RuleContext Rules() const { return RuleContext{Content.Title, Content.Settings, Now()}; }
    const std::string& Pepper() const { return Data.Pepper(); }
};

/// The signed-in player behind a call.
struct CallContext {
    std::string PlayerId;
    std::string Ticket; ///< As presented; never stored or logged.
    std::string TicketHash;
    std::string DeviceId;    ///< The device this session reported, when it did.
    std::string DeviceHash;  ///< Keyed hash of DeviceId, as the records store it.
    std::string RequestHost; ///< "host:port" as the client addressed this server; may be empty.
};

/// One family of calls. Each returns the `data` object as JSON text, or nothing for a call it
/// does not know. Refusals are thrown as ApiError.
namespace AuthCalls {
std::optional<std::string> Handle(ServerCore& core, const std::string& call, const std::string& body);
}
namespace LinkCalls {
std::optional<std::string> Handle(ServerCore& core, CallContext& who, const std::string& call,
                                  const std::string& body);
}
namespace DataCalls {
std::optional<std::string> Handle(ServerCore& core, CallContext& who, const std::string& call,
                                  const std::string& body);
}
namespace SocialCalls {
std::optional<std::string> Handle(ServerCore& core, CallContext& who, const std::string& call,
                                  const std::string& body);
}
namespace StoreCalls {
std::optional<std::string> Handle(ServerCore& core, CallContext& who, const std::string& call,
                                  const std::string& body);
}
namespace CloudCalls {
std::optional<std::string> Handle(ServerCore& core, CallContext& who, const std::string& call,
                                  const std::string& body);
}

/// Device ids are hashed under the database's pepper before they are kept anywhere.
std::string DeviceHashOf(const ServerCore& core, const std::string& deviceId);
/// Remembers the device a session reports, sealed under the session's own ticket.
void RememberSessionDevice(ServerCore& core, CallContext& who, const std::string& deviceId);

} // namespace Tandor
