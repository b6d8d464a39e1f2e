/*
 * Carries out operator commands directly on the store: grants, bans, tags, friendships, social
 * tokens and listings. Commands that change a player open one write transaction, check that the
 * player exists and make the change inside it. Refusals are thrown as std::runtime_error with a
 * readable text. The listings return text with one JSON object per line.
 */
#include "server/Operator.h"

#include "server/PlayerRules.h"
#include "server/Secrets.h"
#include "server/TimeText.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Tandor {

using Json = nlohmann::ordered_json;

// Takes the caller's transaction, so the check and the change that follows belong to the same one.
// The exception passes out through the store's Write.
void Operator::RequirePlayer(StoreTx& tx, const std::string& id) {
    if (!tx.PlayerExists(id)) throw std::runtime_error(fmt::format("no player {}", id));
}

// what names either a pass or one of four currencies, and amount changes meaning with it: days for
// a pass, units for a currency.
void Operator::Grant(const std::string& playerId, const std::string& what, int amount) {
    const bool pass = what == Ids::VipBasic || what == Ids::VipPremium;
    if (!pass && what != Ids::Premium && what != Ids::Track && what != Ids::Tickets &&
        what != Ids::DailyPoints)
        throw std::runtime_error(fmt::format("{} is neither a currency nor a pass", what));
    // Applies to passes only; a zero or negative currency amount goes on to GrantCurrency.
    if (pass && amount <= 0) throw std::runtime_error("a pass lasts at least one day");
    mStore.Write([&](StoreTx& tx) {
        RequirePlayer(tx, playerId);
        PlayerState p = tx.LoadPlayer(playerId);
        RuleContext ctx{mContent.Title, mContent.Settings, mClock.UtcNow().ToUnixMilliseconds()};
        if (pass)
            PlayerRules::GrantPass(p, ctx, what, amount, Secrets::RandomHex(8));
        else
            PlayerRules::GrantCurrency(p, what, amount);
        // The loaded state is a local object, so the grant reaches the store only through this
        // save.
        tx.SavePlayer(p, mClock.UtcNow().ToUnixMilliseconds());
    });
}

// Sets the flag directly, without loading and saving the player's state. uploadsOnly is handed on
// both when banning and when lifting.
void Operator::Ban(const std::string& playerId, bool uploadsOnly, bool lift) {
    mStore.Write([&](StoreTx& tx) {
        RequirePlayer(tx, playerId);
        tx.SetBanned(playerId, !lift, uploadsOnly);
    });
}

void Operator::Tag(const std::string& playerId, const std::string& tag, bool remove) {
    // Counts bytes, so letters outside ASCII use up more than one of the 64. The limit holds for
    // removing a tag as well.
    if (tag.empty() || tag.size() > 64) throw std::runtime_error("a tag has 1 to 64 characters");
    mStore.Write([&](StoreTx& tx) {
        RequirePlayer(tx, playerId);
        PlayerState p = tx.LoadPlayer(playerId);
        if (remove)
            p.Tags.erase(tag);
        else
            p.Tags.insert(tag);
        tx.SavePlayer(p, mClock.UtcNow().ToUnixMilliseconds());
    });
}

// Both players must exist, but a missing social sign-in is no refusal: the friendship is stored
// and a note is returned for each player concerned. An empty result means there is nothing to
// note.
std::string Operator::Befriend(const std::string& a, const std::string& b) {
    if (a == b) throw std::runtime_error("a driver cannot befriend themselves");
    std::string notes;
    mStore.Write([&](StoreTx& tx) {
        RequirePlayer(tx, a);
        RequirePlayer(tx, b);
        tx.AddFriends(a, b);
        for (const std::string* id : {&a, &b})
            if (!tx.IdentityLabel(*id, "Facebook"))
                notes += fmt::format("{} has no social sign-in: their Friends board stays closed until they "
                                     "sign in with or link a social token (social-token)\n",
                                     *id);
    });
    return notes;
}

// The return value is the only place where the plain token appears, since the store gets its
// peppered hash. A lost token cannot be read back from there; a new one has to be issued.
std::string Operator::IssueSocialToken(const std::string& name) {
    std::string token = Secrets::RandomHex(24);
    std::string socialId = Secrets::RandomHex(8);
    // The cast makes the product 64 bits wide: 30 days are 2592000000 ms, which is more than a
    // 32-bit int holds.
    std::int64_t expires = mClock.UtcNow().ToUnixMilliseconds() +
                           std::int64_t(mContent.Settings.SocialTokenDays) * TimeText::kMsPerDay;
    mStore.Write([&](StoreTx& tx) {
        tx.AddSocialToken(Secrets::Hash(mStore.Pepper(), "Social", token),
                          SocialTokenRow{socialId, name, expires});
    });
    return token;
}

std::string Operator::Players(int limit) {
    std::string out;
    mStore.Read([&](StoreTx& tx) {
        for (const PlayerSummary& s : tx.ListPlayers(limit)) {
            // The summary has neither XP nor balances, so the full state is loaded for each listed
            // player; the cost grows with limit.
            PlayerState p = tx.LoadPlayer(s.Id);
            Json balances = Json::object();
            for (const auto& [code, v] : p.Currencies)
                balances[code] = v;
            // Line breaks inside a name are escaped by dump, so a line is always one whole player.
            // The replace handler keeps one name with invalid UTF-8 from failing the entire list.
            out += Json{{"PlayFabId", s.Id},
                        {"DisplayName", s.DisplayName},
                        {"Banned", s.Banned},
                        {"UploadBanned", s.UploadBanned},
                        {"Computer", s.Computer},
                        {"Created", TimeText::Format(s.CreatedMs)},
                        {"LastLogin", TimeText::Format(s.LastLoginMs)},
                        {"Tags", s.Tags},
                        {"XP", p.Statistic(Ids::XP)},
                        {"VirtualCurrency", balances}}
                       .dump(-1, ' ', false, Json::error_handler_t::replace) +
                   "\n";
        }
    });
    return out;
}

// An event's Body is stored as JSON text and parsed here so that it nests as a value instead of a
// quoted string. This relies on each stored body being valid JSON, as parse throws otherwise.
std::string Operator::Events(const std::string& playerId, int limit) {
    std::string out;
    mStore.Read([&](StoreTx& tx) {
        for (const EventRow& e : tx.ListEvents(playerId, limit))
            out += Json{{"EventId", e.Id},
                        {"PlayFabId", e.PlayerId},
                        {"EventName", e.Name},
                        {"Timestamp", TimeText::Format(e.TimeMs)},
                        {"Body", Json::parse(e.Body)}}
                       .dump(-1, ' ', false, Json::error_handler_t::replace) +
                   "\n";
    });
    return out;
}

} // namespace Tandor
