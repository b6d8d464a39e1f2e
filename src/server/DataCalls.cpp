// The data calls: time, title data, the player's key/value data, inventory, statistics,
// profile, account, and the combined read that answers several of them at once.
#include "server/ApiError.h"
#include "server/JsonArgs.h"
#include "server/PlayerStateJson.h"
#include "server/Profiles.h"
#include "server/ServerCore.h"
#include "server/TimeText.h"

#include <nlohmann/json.hpp>

namespace Tandor {

using Json = nlohmann::ordered_json;

namespace {

// Counted per list, not per call: an update may bring 64 entries in Data and 64 more in
// KeysToRemove, so 128 changes at most.
constexpr std::size_t kMaxKeys = 64;
// In bytes, as std::string::size counts them, so a key with non-ASCII letters reaches the limit
// with fewer characters.
constexpr std::size_t kMaxKeyLength = 128;
// 16384 bytes for one value; a value of exactly that size still passes. The total over all keys
// has its own limit in UpdateData.
constexpr std::size_t kMaxValueLength = std::size_t{16} * 1024;

// The replace handler turns invalid UTF-8 into the replacement character, where a plain dump()
// would throw. Answers that carry stored texts go through here, so one bad byte in a value does
// not fail the whole call.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A missing, null or empty PlayFabId means the caller's own account. The id is only compared: the
// callers go on to read who.PlayerId, so the body never chooses whose data is loaded.
void RequireSelf(const CallContext& who, const Json& body) {
    std::string id = JsonArgs::String(body, "PlayFabId", false, 32);
    if (!id.empty() && id != who.PlayerId)
        throw ApiError::InvalidParams("Only your own account can be read.");
}

// No keys means the whole title data. With keys, an unknown one is left out of the answer rather
// than refused, and a repeated one still gives a single member.
Json TitleData(const ServerCore& core, const std::vector<std::string>& keys) {
    Json data = Json::object();
    const auto& raw = core.Content.Title.RawData;
    if (keys.empty()) {
        for (const auto& [k, v] : raw)
            data[k] = v;
    } else {
        for (const std::string& k : keys)
            if (auto it = raw.find(k); it != raw.end()) data[k] = it->second;
    }
    return data;
}

// Turns the rows the store returns for this scope into one object keyed by row name. Permission is
// the same fixed text for each row, whatever the scope.
Json UserData(StoreTx& tx, const CallContext& who, DataScope scope, const std::vector<std::string>& keys) {
    Json data = Json::object();
    for (const DataRow& row : tx.ReadData(who.PlayerId, scope, keys)) {
        // Only the ReadOnly scope passes through PresentDeviceIds, which gets the calling device's
        // hash and id; its result can therefore depend on the device that asks. Other scopes give
        // the stored value unchanged.
        std::string value =
            scope == DataScope::ReadOnly
                ? PlayerStateJson::PresentDeviceIds(row.Key, row.Value, who.DeviceHash, who.DeviceId)
                : row.Value;
        data[row.Key] = {
            {"Value", value}, {"LastUpdated", TimeText::Format(row.UpdatedMs)}, {"Permission", "Private"}};
    }
    return data;
}

Json ItemJson(const InventoryItem& item, const std::string& catalogVersion) {
    Json j{{"ItemId", item.ItemId},
           {"ItemInstanceId", item.ItemInstanceId},
           {"ItemClass", item.ItemClass},
           {"PurchaseDate", TimeText::Format(item.PurchaseMs)},
           {"CatalogVersion", catalogVersion}};
    // An ExpirationMs of 0 marks an item without an end, so the member is left out instead of
    // showing a date in 1970.
    if (item.ExpirationMs > 0) j["Expiration"] = TimeText::Format(item.ExpirationMs);
    // The double braces make an object with one member. With single braces the JSON library would
    // build an array of two texts.
    if (!item.UpgradeExpirationUTC.empty())
        j["CustomData"] = {{"UpgradeExpirationUTC", item.UpgradeExpirationUTC}};
    return j;
}

// The members start as an empty array and empty objects because a default Json is null: a player
// without items must answer [] and not null.
struct Inventory {
    Json Items = Json::array();
    Json Balances = Json::object();
    Json Recharge = Json::object();
};

// Builds the three inventory parts from an already loaded player, so it needs no transaction. The
// combined read and GetUserInventory share it and differ only in the member names they answer
// with.
Inventory InventoryOf(const ServerCore& core, const PlayerState& player) {
    Inventory out;
    for (const InventoryItem& item : player.Inventory)
        out.Items.push_back(ItemJson(item, core.Content.Store.Version));
    // These four codes are listed first and for every player, whether or not Currencies has an
    // entry for them.
    for (const char* code : {Ids::Premium, Ids::Track, Ids::Tickets, Ids::DailyPoints})
        out.Balances[code] = player.Balance(code);
    // Adds the remaining currencies; contains() keeps the balances written above from being
    // replaced.
    for (const auto& [code, balance] : player.Currencies)
        if (!out.Balances.contains(code)) out.Balances[code] = balance;
    // Taken once, so the ticket cap and the seconds left are worked out for the same moment.
    const RuleContext ctx = core.Rules();
    if (player.NextTicketMs > 0) {
        // Whole seconds, rounded down: a ticket due in 90500 ms gives 90. One that is already due
        // gives 0, never a negative number.
        std::int64_t seconds = std::max<std::int64_t>(0, (player.NextTicketMs - ctx.NowMs) / 1000);
        out.Recharge[Ids::Tickets] = {{"RechargeMax", PlayerRules::TicketCap(player, ctx)},
                                      {"RechargeTime", TimeText::Format(player.NextTicketMs)},
                                      {"SecondsToRecharge", seconds}};
    }
    return out;
}

// An empty name list selects every statistic. A name the player has no value for is absent from
// the answer, not listed as 0. Version is a constant here.
Json Statistics(StoreTx& tx, const std::string& playerId, const std::vector<std::string>& names) {
    Json out = Json::array();
    for (const auto& [name, value] : tx.Statistics(playerId))
        if (names.empty() || std::find(names.begin(), names.end(), name) != names.end())
            out.push_back({{"StatisticName", name}, {"Value", value}, {"Version", 0}});
    return out;
}

// Without constraints the defaults of Profiles::Show apply. Once an object is given, its missing
// members fall back to the values below: {} shows just the display name, and {"ShowTags": true}
// shows name and tags.
Profiles::Show ShowFrom(const Json& body, const char* key) {
    Profiles::Show show;
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return show;
    if (!it->is_object()) throw ApiError::InvalidParams(std::string(key) + " must be an object");
    show.DisplayName = JsonArgs::Bool(*it, "ShowDisplayName", true);
    show.Tags = JsonArgs::Bool(*it, "ShowTags", false);
    show.Statistics = JsonArgs::Bool(*it, "ShowStatistics", false);
    show.Created = JsonArgs::Bool(*it, "ShowCreated", false);
    show.LastLogin = JsonArgs::Bool(*it, "ShowLastLogin", false);
    return show;
}

// Answers only the sections whose flag is true; the others are absent from the payload. All
// sections are read in one transaction, and a bad argument in any requested section throws, so
// there is no partial answer.
std::string Combined(ServerCore& core, const CallContext& who, const Json& body) {
    RequireSelf(who, body);
    auto pit = body.find("InfoRequestParameters");
    if (pit == body.end() || !pit->is_object())
        throw ApiError::InvalidParams("InfoRequestParameters is required");
    // A reference into body, which outlives the transaction below.
    const Json& p = *pit;
    Json payload = Json::object();
    // AccountInfoJson and ProfileJson return JSON text. It is parsed again here because assigning
    // the text itself would nest it as one quoted string.
    core.Data.Read([&](StoreTx& tx) {
        if (JsonArgs::Bool(p, "GetUserAccountInfo"))
            payload["AccountInfo"] = Json::parse(Profiles::AccountInfoJson(tx, who.PlayerId));
        bool inventory = JsonArgs::Bool(p, "GetUserInventory");
        bool currency = JsonArgs::Bool(p, "GetUserVirtualCurrency");
        // Both flags need the same player state, so it is loaded once, and not at all when neither
        // is set.
        if (inventory || currency) {
            Inventory inv = InventoryOf(core, tx.LoadPlayer(who.PlayerId));
            if (inventory) payload["UserInventory"] = inv.Items;
            if (currency) {
                payload["UserVirtualCurrency"] = inv.Balances;
                payload["UserVirtualCurrencyRechargeTimes"] = inv.Recharge;
            }
        }
        if (JsonArgs::Bool(p, "GetUserData"))
            payload["UserData"] =
                UserData(tx, who, DataScope::User, JsonArgs::Strings(p, "UserDataKeys", kMaxKeys));
        if (JsonArgs::Bool(p, "GetUserReadOnlyData"))
            payload["UserReadOnlyData"] = UserData(tx, who, DataScope::ReadOnly,
                                                   JsonArgs::Strings(p, "UserReadOnlyDataKeys", kMaxKeys));
        if (JsonArgs::Bool(p, "GetTitleData"))
            payload["TitleData"] = TitleData(core, JsonArgs::Strings(p, "TitleDataKeys", kMaxKeys));
        if (JsonArgs::Bool(p, "GetPlayerStatistics"))
            payload["PlayerStatistics"] =
                Statistics(tx, who.PlayerId, JsonArgs::Strings(p, "PlayerStatisticNames", kMaxKeys));
        if (JsonArgs::Bool(p, "GetPlayerProfile"))
            payload["PlayerProfile"] =
                Json::parse(Profiles::ProfileJson(tx, who.PlayerId, ShowFrom(p, "ProfileConstraints")));
    });
    return Dump(Json{{"PlayFabId", who.PlayerId}, {"InfoResultPayload", payload}});
}

// Collects and checks all changes first and opens the write only afterwards, so a malformed
// argument is refused before the store is touched. The scope comes from Handle, not from the body.
std::string UpdateData(ServerCore& core, const CallContext& who, DataScope scope, const Json& body) {
    // An empty optional stands for a removal, which keeps writes and removals in one ordered list.
    std::vector<std::pair<std::string, std::optional<std::string>>> changes;
    if (auto it = body.find("Data"); it != body.end() && !it->is_null()) {
        if (!it->is_object()) throw ApiError::InvalidParams("Data must be an object of texts");
        if (it->size() > kMaxKeys) throw ApiError::InvalidParams("Data has too many keys");
        for (auto& [k, v] : it->items()) {
            if (k.empty() || k.size() > kMaxKeyLength)
                throw ApiError::InvalidParams("a data key is empty or too long");
            // A null value removes the key, the same as naming it in KeysToRemove.
            if (v.is_null()) {
                changes.emplace_back(k, std::nullopt);
                continue;
            }
            if (!v.is_string()) throw ApiError::InvalidParams("data values must be texts");
            if (v.get_ref<const std::string&>().size() > kMaxValueLength)
                throw ApiError::InvalidParams("a data value is too long");
            changes.emplace_back(k, v.get<std::string>());
        }
    }
    // Appended after the entries of Data, so removal wins when a key is in both: Data {"a": "1"}
    // with KeysToRemove ["a"] ends without "a".
    for (const std::string& k : JsonArgs::Strings(body, "KeysToRemove", kMaxKeys))
        changes.emplace_back(k, std::nullopt);
    // One timestamp for all keys of the update.
    const std::int64_t now = core.Now();
    core.Data.Write([&](StoreTx& tx) {
        for (const auto& [k, v] : changes) {
            if (v)
                tx.WriteData(who.PlayerId, scope, k, *v, now);
            else
                tx.RemoveData(who.PlayerId, scope, k);
        }
        // Measured after the changes are applied, so space freed by removals counts for the values
        // written in the same call. The refusal relies on Write dropping the transaction when the
        // callback throws.
        if (tx.DataBytes(who.PlayerId, scope) > core.Content.Settings.MaxUserDataBytes)
            throw ApiError::InvalidParams("The player's data would exceed its limit.");
    });
    return Json{{"DataVersion", 0}}.dump();
}

std::string ReadData(ServerCore& core, const CallContext& who, DataScope scope, const Json& body) {
    RequireSelf(who, body);
    // Read before the transaction starts, so a bad key list is refused without opening one.
    auto keys = JsonArgs::Strings(body, "Keys", kMaxKeys);
    Json data = core.Data.Read([&](StoreTx& tx) { return UserData(tx, who, scope, keys); });
    return Dump(Json{{"PlayFabId", who.PlayerId}, {"DataVersion", 0}, {"Data", data}});
}

} // namespace

namespace DataCalls {

// Returns the answer's JSON text, or nothing when the call's name is not handled here. Refusals
// leave as exceptions, so an empty result never means a failed call.
std::optional<std::string> Handle(ServerCore& core, CallContext& who, const std::string& call,
                                  const std::string& text) {
    // Four scopes can be read, but UpdateData is reached only for User and Publisher: the two
    // read-only scopes have no update call here.
    static const std::pair<const char*, DataScope> kReads[] = {
        {"GetUserData", DataScope::User},
        {"GetUserReadOnlyData", DataScope::ReadOnly},
        {"GetUserPublisherData", DataScope::Publisher},
        {"GetUserPublisherReadOnlyData", DataScope::PublisherReadOnly}};
    // Answered before the body is parsed, so the time can be asked for with an empty or malformed
    // body.
    if (call == "GetTime") return Json{{"Time", TimeText::Format(core.Now())}}.dump();
    Json body = Json::parse(text);
    if (call == "GetTitleData")
        return Dump(Json{{"Data", TitleData(core, JsonArgs::Strings(body, "Keys", kMaxKeys))}});
    for (auto [name, scope] : kReads)
        if (call == name) return ReadData(core, who, scope, body);
    if (call == "UpdateUserData") return UpdateData(core, who, DataScope::User, body);
    if (call == "UpdateUserPublisherData") return UpdateData(core, who, DataScope::Publisher, body);
    if (call == "GetPlayerCombinedInfo") return Combined(core, who, body);
    if (call == "GetUserInventory") {
        // Only the load runs inside the transaction; the JSON is built after it has ended.
        Inventory inv =
            InventoryOf(core, core.Data.Read([&](StoreTx& tx) { return tx.LoadPlayer(who.PlayerId); }));
        return Dump(Json{{"Inventory", inv.Items},
                         {"VirtualCurrency", inv.Balances},
                         {"VirtualCurrencyRechargeTimes", inv.Recharge}});
    }
    if (call == "GetPlayerStatistics") {
        auto names = JsonArgs::Strings(body, "StatisticNames", kMaxKeys);
        return Dump(Json{{"Statistics",
                          core.Data.Read([&](StoreTx& tx) { return Statistics(tx, who.PlayerId, names); })}});
    }
    if (call == "GetPlayerProfile") {
        RequireSelf(who, body);
        Profiles::Show show = ShowFrom(body, "ProfileConstraints");
        std::string profile =
            core.Data.Read([&](StoreTx& tx) { return Profiles::ProfileJson(tx, who.PlayerId, show); });
        // The profile is already JSON text, so it is spliced in as it is, without the parse that
        // the combined read needs.
        return R"({"PlayerProfile":)" + profile + "}";
    }
    if (call == "GetAccountInfo") {
        RequireSelf(who, body);
        std::string account =
            core.Data.Read([&](StoreTx& tx) { return Profiles::AccountInfoJson(tx, who.PlayerId); });
        return R"({"AccountInfo":)" + account + "}";
    }
    return std::nullopt;
}

} // namespace DataCalls
} // namespace Tandor
