// Sign-in with a device id or a social token, and linking and unlinking of those identities.
#include "server/ApiError.h"
#include "server/JsonArgs.h"
#include "server/Secrets.h"
#include "server/ServerCore.h"

#include <nlohmann/json.hpp>

namespace Tandor {

using Json = nlohmann::ordered_json;

namespace {

// Login accepts a request that leaves the title out, but one that names a title must name this
// one.
constexpr const char* kTitleId = "TANDOR";
constexpr std::size_t kMaxIdLength = 128;

// The common form of device and social identities, so that Login and Link can treat both alike.
// Key goes into the hash used for lookup, while Label is stored as it is.
struct Identity {
    std::string Kind;
    std::string Key;   ///< What is hashed: the device id, or the social account's id.
    std::string Label; ///< Kept in clear: the social account's id (never a device id).
    bool IsDevice = false;
};

// The call names by identity kind and the argument that carries the identifier.
struct IdentityCall {
    const char* Login;
    const char* Link;
    const char* Unlink;
    const char* Kind;
    // Usually the same word as the kind, but not for iOS, where the argument is DeviceId.
    const char* Argument;
};

// Both handlers search this table, so a new kind of device needs only a row. Kind is part of the
// stored identity and of its hash, so changing one would cut existing accounts off from their
// sign-in.
constexpr IdentityCall kDeviceCalls[] = {
    {"LoginWithCustomID", "LinkCustomID", "UnlinkCustomID", "CustomId", "CustomId"},
    {"LoginWithAndroidDeviceID", "LinkAndroidDeviceID", "UnlinkAndroidDeviceID", "AndroidDeviceId",
     "AndroidDeviceId"},
    {"LoginWithIOSDeviceID", "LinkIOSDeviceID", "UnlinkIOSDeviceID", "IOSDeviceId", "DeviceId"},
};

Identity SocialIdentity(ServerCore& core, const Json& body) {
    std::string token = JsonArgs::String(body, "AccessToken", true, 512);
    if (token.empty()) throw ApiError::InvalidParams("AccessToken is required");
    // Tokens are looked up by hash, under a purpose of their own, so the store is never asked for
    // the token itself.
    auto row = core.Data.Read(
        [&](StoreTx& tx) { return tx.FindSocialToken(Secrets::Hash(core.Pepper(), "Social", token)); });
    if (!row)
        throw ApiError::BadRequest("InvalidFacebookToken", ErrorCodes::InvalidFacebookToken,
                                   "The social token is not valid.");
    // A token that expires exactly now is already refused.
    if (row->ExpiresMs <= core.Now())
        throw ApiError::BadRequest("FacebookAPIError", ErrorCodes::FacebookAPIError,
                                   "The social token has expired.");
    // The key is the account's id and not the token, so a later token for the same social account
    // finds the same player. The kind must match the text used by UnlinkFacebookAccount.
    return {"Facebook", row->SocialId, row->SocialId, false};
}

Identity DeviceIdentity(const IdentityCall& c, const Json& body) {
    std::string id = JsonArgs::String(body, c.Argument, true, kMaxIdLength);
    if (id.empty()) throw ApiError::InvalidParams(std::string(c.Argument) + " is required");
    // The label stays empty so that the device id is not stored in clear.
    return {c.Kind, id, "", true};
}

std::string Login(ServerCore& core, const Identity& identity, const Json& body) {
    std::string title = JsonArgs::String(body, "TitleId", false, 64);
    if (!title.empty() && title != kTitleId) throw ApiError::InvalidParams("Unknown title.");
    const bool create = JsonArgs::Bool(body, "CreateAccount", false);
    const std::string keyHash = Secrets::Hash(core.Pepper(), identity.Kind, identity.Key);
    // The ticket itself goes back to the client, and the session is stored under its hash.
    const std::string ticket = Secrets::RandomHex(32);
    const std::string ticketHash = Secrets::Hash(core.Pepper(), "Ticket", ticket);
    const RuleContext ctx = core.Rules();

    // Lookup, account creation and session share one write, so the choice to create an account and
    // the rows that follow from it belong together.
    auto [playerId, created] = core.Data.Write([&](StoreTx& tx) {
        auto existing = tx.FindIdentity(identity.Kind, keyHash);
        bool isNew = false;
        std::string id;
        if (existing) {
            id = *existing;
            // Checked before AddSession, so a banned account gets no ticket. An identity must
            // point to a stored account, since the summary is used without a test.
            if (tx.Summary(id)->Banned)
                throw ApiError::BadRequest("AccountBanned", ErrorCodes::AccountBanned,
                                           "The account is banned.");
        } else {
            // An unknown identity makes an account only when the client asked for it, and
            // CreateAccount counts as false when left out.
            if (!create)
                throw ApiError::BadRequest("AccountNotFound", ErrorCodes::AccountNotFound,
                                           "No account has this identity.");
            do
                id = Secrets::NewPlayerId();
            while (tx.PlayerExists(id));
            PlayerState player;
            player.Id = id;
            PlayerRules::InitNewAccount(player, ctx, Secrets::RandomHex(8));
            // The player is stored before the identity and the session that refer to it.
            tx.CreatePlayer(player, ctx.NowMs);
            tx.AddIdentity(identity.Kind, keyHash, id, identity.Label);
            isNew = true;
        }
        // The hours are widened before the multiplication: 720 hours are 2,592,000,000 ms, more
        // than a 32-bit int holds.
        tx.AddSession(ticketHash, id,
                      ctx.NowMs + std::int64_t(core.Content.Settings.SessionTicketHours) * 3'600'000);
        // For a device the ticket is also kept sealed with the device id, which is at hand only in
        // the request.
        if (identity.IsDevice) tx.SetSessionDevice(ticketHash, Secrets::Seal(ticket, identity.Key));
        tx.TouchLogin(id, ctx.NowMs);
        // Expired sessions and tickets are cleared now and then rather than on every sign-in.
        if (Secrets::RandomHex(1) == "00") tx.Sweep(ctx.NowMs);
        return std::pair{id, isNew};
    });
    return Json{{"PlayFabId", playerId}, {"SessionTicket", ticket}, {"NewlyCreated", created}}.dump();
}

// An identity the account already has succeeds without a write. Without force, a link is refused
// when another account owns the identity or when this account has one of the same kind.
std::string Link(ServerCore& core, CallContext& who, const Identity& identity, bool force) {
    const std::string keyHash = Secrets::Hash(core.Pepper(), identity.Kind, identity.Key);
    core.Data.Write([&](StoreTx& tx) {
        auto owner = tx.FindIdentity(identity.Kind, keyHash);
        if (owner && *owner == who.PlayerId) return;
        if (owner && !force)
            throw ApiError::BadRequest("LinkedAccountAlreadyClaimed", ErrorCodes::LinkedAccountAlreadyClaimed,
                                       "This identity belongs to another account.");
        if (tx.IdentityLabel(who.PlayerId, identity.Kind)) {
            if (!force)
                throw ApiError::BadRequest("AccountAlreadyLinked", ErrorCodes::AccountAlreadyLinked,
                                           "The account already has an identity of this kind.");
            // The old identity goes first, so that the account keeps one identity of each kind.
            tx.RemoveIdentitiesOfKind(who.PlayerId, identity.Kind);
        }
        tx.AddIdentity(identity.Kind, keyHash, who.PlayerId, identity.Label);
    });
    return "{}";
}

} // namespace

namespace AuthCalls {

// An empty result means the call is not a sign-in known here. The prefix is tested before parsing,
// so the text of other calls is left unread, and malformed JSON throws.
std::optional<std::string> Handle(ServerCore& core, const std::string& call, const std::string& text) {
    if (call.rfind("LoginWith", 0) != 0) return std::nullopt;
    Json body = Json::parse(text);
    if (call == "LoginWithFacebook") return Login(core, SocialIdentity(core, body), body);
    for (const IdentityCall& c : kDeviceCalls)
        if (call == c.Login) return Login(core, DeviceIdentity(c, body), body);
    return std::nullopt;
}

} // namespace AuthCalls

namespace LinkCalls {

std::optional<std::string> Handle(ServerCore& core, CallContext& who, const std::string& call,
                                  const std::string& text) {
    if (call.rfind("Link", 0) != 0 && call.rfind("Unlink", 0) != 0) return std::nullopt;
    Json body = Json::parse(text);
    if (call == "LinkFacebookAccount")
        return Link(core, who, SocialIdentity(core, body), JsonArgs::Bool(body, "ForceLink", false));
    if (call == "UnlinkFacebookAccount") {
        // No token is needed, as the signed-in player is enough, and the reply is the same whether
        // or not anything was linked.
        core.Data.Write([&](StoreTx& tx) { tx.RemoveIdentitiesOfKind(who.PlayerId, "Facebook"); });
        return "{}";
    }
    for (const IdentityCall& c : kDeviceCalls) {
        if (call == c.Link)
            return Link(core, who, DeviceIdentity(c, body), JsonArgs::Bool(body, "ForceLink", false));
        if (call == c.Unlink) {
            Identity identity = DeviceIdentity(c, body);
            // Unlike the social case, the exact device id is needed, and the player's id goes
            // along so that the removal is tied to the caller's account.
            bool removed = core.Data.Write([&](StoreTx& tx) {
                return tx.RemoveIdentity(
                    identity.Kind, Secrets::Hash(core.Pepper(), identity.Kind, identity.Key), who.PlayerId);
            });
            if (!removed) throw ApiError::InvalidParams("This identity is not linked to the account.");
            return "{}";
        }
    }
    // A name that merely starts with Link or Unlink ends here, as not handled.
    return std::nullopt;
}

} // namespace LinkCalls
} // namespace Tandor
