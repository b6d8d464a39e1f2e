/*
 * Turns the JSON text of a service answer into the plain records the game reads. A reader parses
 * the text without exceptions, checks the outer shape and then fills its record through small
 * helpers, which put an empty or zero value where a member is missing or of the wrong type. So
 * false means the shape was wrong, while true may still come with blank fields. Nothing is shared
 * between calls, and the strings are copied out before the parsed tree goes.
 */
#include "backend/client/PlayFabRecords.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Vantle::PlayFab::Records {

using Json = nlohmann::ordered_json;

namespace {

// A member of another type counts as missing: the number 12 gives an empty string, not "12".
std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Fractions and numbers in quotes give 0, and so does 3000000000, which would change its value if
// it were cut down to an int.
int Int(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return 0;
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
    return int(v);
}

/// Custom data may come as JSON text or as an object; either way the client keeps text.
std::string CustomData(const Json& j) {
    auto it = j.find("CustomData");
    // Null counts as no data; dumped, it would become the text "null".
    if (it == j.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// The parser keeps whole numbers from 0 up as unsigned, so -5, 2.5 and "10" are left out while the
// other currencies stay. A code missing from the map therefore has no usable price, which differs
// from a price of 0.
std::map<std::string, unsigned> Prices(const Json& j, const char* key) {
    std::map<std::string, unsigned> prices;
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return prices;
    for (const auto& [code, value] : it->items())
        if (value.is_number_unsigned() && value.get<uint64_t>() <= std::numeric_limits<unsigned>::max())
            prices[code] = value.get<unsigned>();
    return prices;
}

PlayerProfileModel Profile(const Json& j) {
    PlayerProfileModel p;
    p.PlayerId = Text(j, "PlayerId");
    p.DisplayName = Text(j, "DisplayName");
    if (auto it = j.find("Tags"); it != j.end() && it->is_array())
        for (const Json& t : *it)
            if (t.is_object()) p.Tags.push_back({Text(t, "TagValue")});
    if (auto it = j.find("Statistics"); it != j.end() && it->is_array())
        for (const Json& s : *it)
            if (s.is_object()) p.Statistics.push_back({Text(s, "Name"), Int(s, "Value"), Int(s, "Version")});
    return p;
}

// With exceptions turned off, malformed text gives a discarded value that is neither array nor
// object, so the callers' shape checks catch syntax errors too.
Json Parse(const std::string& json) {
    return Json::parse(json, nullptr, false);
}

} // namespace

// Text that is no array leaves `rows` as it was, but a bad row further on leaves the rows read
// before it, so the result is only for use after true.
bool ReadLeaderboard(const std::string& json, std::vector<PlayerLeaderboardEntry>& rows) {
    Json j = Parse(json);
    if (!j.is_array()) return false;
    rows.clear();
    for (const Json& r : j) {
        if (!r.is_object()) return false;
        PlayerLeaderboardEntry e;
        e.DisplayName = Text(r, "DisplayName");
        e.PlayFabId = Text(r, "PlayFabId");
        e.Position = Int(r, "Position");
        e.StatValue = Int(r, "StatValue");
        if (auto it = r.find("Profile"); it != r.end() && it->is_object()) e.Profile = Profile(*it);
        rows.push_back(std::move(e));
    }
    return true;
}

// Both parts are required and checked before either output is written, so false leaves the two as
// they were.
bool ReadCombinedProfile(const std::string& json, std::optional<PlayerProfileModel>& profile,
                         std::optional<UserAccountInfo>& account) {
    Json j = Parse(json);
    if (!j.is_object()) return false;
    auto p = j.find("PlayerProfile");
    auto a = j.find("AccountInfo");
    if (p == j.end() || !p->is_object() || a == j.end() || !a->is_object()) return false;
    profile = Profile(*p);
    UserAccountInfo info;
    info.PlayFabId = Text(*a, "PlayFabId");
    if (auto f = a->find("FacebookInfo"); f != a->end() && f->is_object())
        info.FacebookInfo = UserFacebookInfo{Text(*f, "FacebookId"), Text(*f, "FullName")};
    account = std::move(info);
    return true;
}

bool ReadCatalog(const std::string& json, std::vector<CatalogItem>& items) {
    Json j = Parse(json);
    auto list = j.is_object() ? j.find("Catalog") : j.end();
    if (!j.is_object() || list == j.end() || !list->is_array()) return false;
    items.clear();
    for (const Json& i : *list) {
        if (!i.is_object()) return false;
        CatalogItem item;
        item.ItemId = Text(i, "ItemId");
        item.ItemClass = Text(i, "ItemClass");
        item.DisplayName = Text(i, "DisplayName");
        item.Description = Text(i, "Description");
        item.VirtualCurrencyPrices = Prices(i, "VirtualCurrencyPrices");
        item.CustomData = CustomData(i);
        if (auto b = i.find("Bundle"); b != i.end() && b->is_object())
            item.BundledVirtualCurrencies = Prices(*b, "BundledVirtualCurrencies");
        items.push_back(std::move(item));
    }
    return true;
}

bool ReadStore(const std::string& json, std::vector<StoreItem>& items) {
    Json j = Parse(json);
    auto list = j.is_object() ? j.find("Store") : j.end();
    if (!j.is_object() || list == j.end() || !list->is_array()) return false;
    items.clear();
    for (const Json& i : *list) {
        if (!i.is_object()) return false;
        StoreItem item;
        item.ItemId = Text(i, "ItemId");
        item.VirtualCurrencyPrices = Prices(i, "VirtualCurrencyPrices");
        item.CustomData = CustomData(i);
        // Left unset when absent, so that position 0 stays distinct from no position.
        if (auto d = i.find("DisplayPosition"); d != i.end() && d->is_number_unsigned())
            item.DisplayPosition = d->get<unsigned>();
        items.push_back(std::move(item));
    }
    return true;
}

bool ReadPurchase(const std::string& json, std::vector<ItemInstance>& items) {
    Json j = Parse(json);
    auto list = j.is_object() ? j.find("Items") : j.end();
    if (!j.is_object() || list == j.end() || !list->is_array()) return false;
    items.clear();
    for (const Json& i : *list) {
        // A malformed entry is passed over here, where the catalogue and store readers give up, so
        // the other bought items are still reported.
        if (!i.is_object()) continue;
        ItemInstance item;
        item.ItemId = Text(i, "ItemId");
        item.ItemInstanceId = Text(i, "ItemInstanceId");
        item.ItemClass = Text(i, "ItemClass");
        item.DisplayName = Text(i, "DisplayName");
        item.UnitCurrency = Text(i, "UnitCurrency");
        // Negative prices become 0 first; cast directly, -1 would turn into 4294967295.
        item.UnitPrice = unsigned(std::max(0, Int(i, "UnitPrice")));
        items.push_back(std::move(item));
    }
    return true;
}

// Any JSON object is accepted: `{}` gives true with empty texts and port 0, so callers have to
// look at the fields themselves.
bool ReadMatchmake(const std::string& json, MatchmakeResult& result) {
    Json j = Parse(json);
    if (!j.is_object()) return false;
    result.Ticket = Text(j, "Ticket");
    result.Status = Text(j, "Status");
    result.ServerIPV4Address = Text(j, "ServerIPV4Address");
    result.ServerPort = Int(j, "ServerPort");
    return true;
}

std::optional<std::string> ReadString(const std::string& json, const char* member) {
    Json j = Parse(json);
    if (!j.is_object()) return std::nullopt;
    auto it = j.find(member);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

} // namespace Vantle::PlayFab::Records
