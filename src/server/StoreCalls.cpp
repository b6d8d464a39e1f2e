// The catalogue, the stores and buying an item with a virtual currency.
#include "server/ApiError.h"
#include "server/JsonArgs.h"
#include "server/Secrets.h"
#include "server/ServerCore.h"
#include "server/TimeText.h"

#include <nlohmann/json.hpp>

namespace Tandor {

using Json = nlohmann::ordered_json;

namespace {

// Starting from an explicit object makes an empty price map come out as {} and not as null.
Json PricesJson(const std::map<std::string, unsigned>& prices) {
    Json j = Json::object();
    for (const auto& [code, price] : prices)
        j[code] = price;
    return j;
}

// Lists the items in catalogue order. CustomData and Bundle are left out when empty, so a reader
// must treat both as optional.
Json CatalogJson(const Catalog& catalog) {
    Json items = Json::array();
    for (const CatalogItem& item : catalog.Items) {
        Json j{{"ItemId", item.ItemId},
               {"ItemClass", item.ItemClass},
               {"CatalogVersion", catalog.Version},
               {"DisplayName", item.DisplayName},
               {"Description", item.Description},
               {"VirtualCurrencyPrices", PricesJson(item.Prices)}};
        if (!item.CustomData.empty()) j["CustomData"] = item.CustomData;
        if (!item.BundledCurrencies.empty()) {
            Json bundle = Json::object();
            for (const auto& [code, amount] : item.BundledCurrencies)
                bundle[code] = amount;
            j["Bundle"] = {{"BundledVirtualCurrencies", bundle}};
        }
        items.push_back(j);
    }
    return items;
}

// A request without a version, or with an empty one, is accepted; only a version that differs from
// the loaded catalogue is refused.
void CheckVersion(const ServerCore& core, const Json& body) {
    std::string version = JsonArgs::String(body, "CatalogVersion", false, 64);
    if (!version.empty() && version != core.Content.Store.Version)
        throw ApiError::InvalidParams("Unknown catalogue version.");
}

// Finds the item and its price in the catalogue or the named store, compares that price with the
// one the client saw, then takes the currency and grants the bundled ones in a single write.
std::string Purchase(ServerCore& core, const CallContext& who, const Json& body) {
    CheckVersion(core, body);
    std::string itemId = JsonArgs::String(body, "ItemId", true, 64);
    std::string currency = JsonArgs::String(body, "VirtualCurrency", true, 8);
    std::string storeId = JsonArgs::String(body, "StoreId", false, 64);
    auto price = JsonArgs::Int(body, "Price", 0, 0, std::numeric_limits<int>::max(), true);
    // Refused before any lookup, so a catalogue price listed under this code cannot be used to
    // buy.
    if (currency == "RM") throw ApiError::InvalidParams("Real money is not spent here.");
    const Catalog& catalog = core.Content.Store;
    const CatalogItem* item = catalog.Find(itemId);
    const std::map<std::string, unsigned>* prices = item ? &item->Prices : nullptr;
    // A named store replaces the catalogue's prices altogether. An item that exists but is not in
    // that store counts as not found, as does an unknown store, and if a store lists an item twice
    // the later entry counts.
    if (!storeId.empty()) {
        prices = nullptr;
        if (auto s = catalog.Stores.find(storeId); s != catalog.Stores.end())
            for (const StoreEntry& e : s->second)
                if (e.ItemId == itemId) prices = &e.Prices;
    }
    if (!item || !prices)
        throw ApiError::BadRequest("ItemNotFound", ErrorCodes::ItemNotFound, "No such item for sale.");
    auto p = prices->find(currency);
    if (p == prices->end()) throw ApiError::InvalidParams("The item has no price in this currency.");
    // The client's price is only compared, never charged: if the item costs 500 and the client
    // sends 400, the purchase fails. Since the sent price is at most the largest int, equality
    // also proves that the int casts below keep the value.
    if (std::int64_t(p->second) != price)
        throw ApiError::BadRequest("WrongPrice", ErrorCodes::WrongPrice, "The price has changed.");

    const std::string instanceId = Secrets::RandomHex(8);
    // Taken once, so the save and the PurchaseDate in the answer carry the same moment.
    const std::int64_t now = core.Now();
    // Loading, checking and saving in one write prevents double spending: with a balance of 100
    // and a price of 80, a second purchase sees 20 and fails. The exception undoes the write and
    // reaches the caller. The catalogue pointers stay usable inside because Write blocks until the
    // work is done.
    core.Data.Write([&](StoreTx& tx) {
        PlayerState player = tx.LoadPlayer(who.PlayerId);
        if (player.Balance(currency) < int(p->second))
            throw ApiError::BadRequest("InsufficientFunds", ErrorCodes::InsufficientFunds,
                                       "Not enough currency.");
        player.Currencies[currency] -= int(p->second);
        // Bundled currencies are added to the same loaded player after the price is taken, so both
        // changes are saved together or not at all.
        for (const auto& [code, amount] : item->BundledCurrencies)
            PlayerRules::GrantCurrency(player, code, amount);
        tx.SavePlayer(player, now);
    });
    Json granted{{"ItemId", item->ItemId},
                 {"ItemInstanceId", instanceId},
                 {"ItemClass", item->ItemClass},
                 {"PurchaseDate", TimeText::Format(now)},
                 {"CatalogVersion", catalog.Version},
                 {"DisplayName", item->DisplayName},
                 {"UnitCurrency", currency},
                 {"UnitPrice", p->second}};
    return Json{{"Items", Json::array({granted})}}.dump();
}

} // namespace

namespace StoreCalls {

// Answers three calls and returns nullopt for other names, before parsing their text.
std::optional<std::string> Handle(ServerCore& core, CallContext& who, const std::string& call,
                                  const std::string& text) {
    if (call == "GetCatalogItems") {
        CheckVersion(core, Json::parse(text));
        return Json{{"Catalog", CatalogJson(core.Content.Store)}}.dump();
    }
    if (call == "GetStoreItems") {
        Json body = Json::parse(text);
        CheckVersion(core, body);
        std::string storeId = JsonArgs::String(body, "StoreId", true, 64);
        // Unlike in a purchase, the store must be named here, and an unknown one is an invalid
        // parameter rather than a missing item.
        auto s = core.Content.Store.Stores.find(storeId);
        if (s == core.Content.Store.Stores.end()) throw ApiError::InvalidParams("No such store.");
        Json items = Json::array();
        for (const StoreEntry& e : s->second) {
            Json j{{"ItemId", e.ItemId}, {"VirtualCurrencyPrices", PricesJson(e.Prices)}};
            if (!e.CustomData.empty()) j["CustomData"] = e.CustomData;
            // Tests whether a position is present, not its value, so position 0 is still sent.
            if (e.DisplayPosition) j["DisplayPosition"] = *e.DisplayPosition;
            items.push_back(j);
        }
        return Json{{"Store", items}, {"StoreId", storeId}, {"CatalogVersion", core.Content.Store.Version}}
            .dump();
    }
    if (call == "PurchaseItem") return Purchase(core, who, Json::parse(text));
    return std::nullopt;
}

} // namespace StoreCalls
} // namespace Tandor
