/*
 * Answers one client call: the name and body are checked, the ticket is resolved to a player, and
 * a handler's JSON is wrapped in the wire's envelope. Call surrounds Dispatch and turns what it
 * throws into a Refusal, so handlers report failure by throwing ApiError. Dispatch offers the call
 * to AuthCalls first, and only then runs Authenticate, whose CallContext the remaining families
 * share. The session row ties calls together: it is found by the ticket's hash and holds the
 * device id sealed with the ticket itself.
 */
#include "server/ClientApi.h"

#include "engine/core/Log.h"
#include "server/ApiError.h"
#include "server/Secrets.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace Tandor {

using Json = nlohmann::ordered_json;

namespace {

const char* StatusText(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "BadRequest";
    case 401:
        return "Unauthorized";
    case 404:
        return "NotFound";
    case 413:
        return "PayloadTooLarge";
    case 503:
        return "ServiceUnavailable";
    default:
        return "Error";
    }
}

bool IsCallName(const std::string& call) {
    if (call.empty() || call.size() > 64) return false;
    for (char c : call)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Parses with a depth limit, so a deeply nested body costs nothing and reaches no handler.
void CheckBody(const std::string& body) {
    bool tooDeep = false;
    // Depth counts the containers around a value: the outermost object starts at 0 and its members
    // are at 1. With kMaxDepth at 16, a value inside 16 containers passes and one inside 17 sets
    // the flag.
    Json::parser_callback_t limit = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > ClientApi::kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    Json j;
    try {
        j = Json::parse(body, limit);
    } catch (const Json::exception&) {
        if (tooDeep) throw ApiError::InvalidParams("the request nests too deeply");
        throw ApiError::InvalidParams("the request body is not valid JSON");
    }
    // A callback that returns false makes the parser discard values, not throw, so a well-formed
    // body that nests too deeply gets this far.
    if (tooDeep) throw ApiError::InvalidParams("the request nests too deeply");
    if (!j.is_object()) throw ApiError::InvalidParams("the request body must be a JSON object");
}

} // namespace

// An empty id stays an empty hash, so "no device" never turns into the hash of an empty string.
std::string DeviceHashOf(const ServerCore& core, const std::string& deviceId) {
    return deviceId.empty() ? std::string() : Secrets::Hash(core.Pepper(), "Device", deviceId);
}

// Writes only when the device differs from the one the session already holds. The context changes
// after the write, so a failed write leaves it as it was.
void RememberSessionDevice(ServerCore& core, CallContext& who, const std::string& deviceId) {
    if (deviceId.empty() || deviceId == who.DeviceId) return;
    std::string sealed = Secrets::Seal(who.Ticket, deviceId);
    core.Data.Write([&](StoreTx& tx) { tx.SetSessionDevice(who.TicketHash, sealed); });
    who.DeviceId = deviceId;
    who.DeviceHash = DeviceHashOf(core, deviceId);
}

ApiResponse ClientApi::Refusal(int httpStatus, const std::string& name, int code,
                               const std::string& message) {
    Json j{{"code", httpStatus},
           {"status", StatusText(httpStatus)},
           {"error", name},
           {"errorCode", code},
           {"errorMessage", message}};
    // The replace handler matters because dump throws on invalid UTF-8 by default, and a throw
    // here would escape from Call's catch blocks.
    return {httpStatus, j.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

ApiResponse ClientApi::Call(const std::string& call, const std::string& authorization,
                            const std::string& body, const std::string& host) {
    try {
        std::string data = Dispatch(call, authorization, body, host);
        // The data is spliced in as text, so a handler must return one complete JSON value: {}
        // gives {"code":200,"status":"OK","data":{}}.
        return {200, R"({"code":200,"status":"OK","data":)" + data + "}"};
    } catch (const ApiError& e) {
        return Refusal(e.HttpStatus, e.Name, e.Code, e.what());
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("{} failed: {}", call, e.what()));
        return Refusal(503, "ServiceUnavailable", ErrorCodes::ServiceUnavailable,
                       "The service could not complete the call.");
    }
}

std::string ClientApi::Dispatch(const std::string& call, const std::string& authorization,
                                const std::string& rawBody, const std::string& host) {
    if (!IsCallName(call))
        throw ApiError(404, "InvalidAPIEndpoint", ErrorCodes::InvalidAPIEndpoint, "No such call.");
    const std::string body = rawBody.empty() ? "{}" : rawBody;
    CheckBody(body);
    // Runs before Authenticate, so whatever AuthCalls answers needs no ticket at this level.
    if (auto data = AuthCalls::Handle(mCore, call, body)) return *data;

    CallContext who = Authenticate(authorization);
    // Accepts names, ports and bracketed IPv6 such as [::1]:8080. Any other host is left out of
    // the context and the call still goes on.
    if (host.size() <= 255 && std::all_of(host.begin(), host.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '.' || c == ':' || c == '-' || c == '[' || c == ']';
        }))
        who.RequestHost = host;
    for (auto family : {&LinkCalls::Handle, &DataCalls::Handle, &SocialCalls::Handle, &StoreCalls::Handle,
                        &CloudCalls::Handle})
        if (auto data = family(mCore, who, call, body)) return *data;
    throw ApiError(404, "InvalidAPIEndpoint", ErrorCodes::InvalidAPIEndpoint, "No such call.");
}

CallContext ClientApi::Authenticate(const std::string& ticket) {
    if (ticket.empty() || ticket.size() > 256)
        throw ApiError::BadRequest("NotAuthenticated", ErrorCodes::NotAuthenticated,
                                   "This call needs a session ticket.");
    CallContext who;
    who.Ticket = ticket;
    who.TicketHash = Secrets::Hash(mCore.Pepper(), "Ticket", ticket);
    // The ban is looked up on each authenticated call, so it also stops sessions opened before it.
    auto [session, banned] = mCore.Data.Read([&](StoreTx& tx) {
        auto s = tx.FindSession(who.TicketHash);
        bool isBanned = false;
        if (s)
            if (auto summary = tx.Summary(s->PlayerId)) isBanned = summary->Banned;
        return std::pair{s, isBanned};
    });
    // A session is already over at the exact millisecond of ExpiresMs. Unknown and expired tickets
    // get the same answer.
    if (!session || session->ExpiresMs <= mCore.Now())
        throw ApiError::BadRequest("NotAuthenticated", ErrorCodes::NotAuthenticated,
                                   "The session ticket is not valid.");
    if (banned)
        throw ApiError::BadRequest("AccountBanned", ErrorCodes::AccountBanned, "The account is banned.");
    who.PlayerId = session->PlayerId;
    // A sealed device that does not open leaves the device fields unset; the call is not refused
    // for it.
    if (!session->SealedDevice.empty())
        if (auto device = Secrets::Open(ticket, session->SealedDevice)) {
            who.DeviceId = *device;
            who.DeviceHash = DeviceHashOf(mCore, *device);
        }
    return who;
}

} // namespace Tandor
