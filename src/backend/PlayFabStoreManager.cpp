/*
 * Keeps local copies of the catalogue and of stores, each with an expiry time, and sends purchases
 * priced from those copies. A refresh asks PlayFabClient for the records, pairs each with its
 * parsed custom data in a new map, and swaps that map in only when the answer is good. The lookups
 * read whatever copy is held and do not check its age, so callers ask IsCatalogValid or
 * Store::IsValid and refresh first. Completion callbacks may be empty, and a simulated failure
 * calls them before the method returns.
 */
#include "backend/PlayFabStoreManager.h"

#include "backend/PlayFabErrorHelper.h"
#include "backend/client/PlayFabClient.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Vantle::PlayFab {

using Json = nlohmann::ordered_json;

// The text names leave out the underscore of the members they are bound to, so the two spellings
// have to be kept in step by hand.
void PlayFabStoreManager::Describe(Engine::FieldTable<PlayFabStoreManager>& fields) {
    fields.Add("CatalogVersion", &PlayFabStoreManager::_catalogVersion);
    fields.Add("CatalogValidDurationSeconds", &PlayFabStoreManager::_catalogValidDurationSeconds);
    fields.Add("StoreValidDurationSeconds", &PlayFabStoreManager::_storeValidDurationSeconds);
}

namespace {

// Shared by both item classes. The returned 0 looks the same as a listed price of 0; only the
// error line tells them apart.
unsigned PriceIn(const std::map<std::string, unsigned>& prices, const std::string& currencyId) {
    auto it = prices.find(currencyId);
    if (it != prices.end()) return it->second;
    Engine::Log::Error(fmt::format("Missing price for Currency Id: {0}", currencyId));
    return 0;
}

} // namespace

unsigned PlayFabStoreManager::CatalogItem::Price(const std::string& currencyId) const {
    return PriceIn(PlatformData.VirtualCurrencyPrices, currencyId);
}

unsigned PlayFabStoreManager::StoreItem::Price(const std::string& currencyId) const {
    return PriceIn(PlatformData.VirtualCurrencyPrices, currencyId);
}

// The last moment still counts: a store refreshed at 12:00:00 with a duration of 300 is valid up
// to and including 12:05:00.
bool PlayFabStoreManager::Store::IsValid() const {
    return Engine::Clock::UtcNow() <= StoreValidDateUTC;
}

bool PlayFabStoreManager::IsCatalogValid() const {
    return mCatalogValidDateUTC >= Engine::Clock::UtcNow();
}

// Empty text is the normal case of an item without custom data and gives none without a log line.
// Text that does not parse throws inside and is logged; valid JSON that is not an object gives
// none silently.
PlayFabStoreManager::CustomDataMap PlayFabStoreManager::ParseCustomData(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) return std::nullopt;
        std::map<std::string, std::string> map;
        // Values that are not text are kept as their JSON text: {"a":"x","b":2,"c":[1]} gives a as
        // x, b as 2 and c as [1].
        for (const auto& [key, value] : j.items())
            map[key] = value.is_string() ? value.get<std::string>() : value.dump();
        return map;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        return std::nullopt;
    }
}

// A failed refresh leaves both the old catalogue and its expiry untouched, so items stay readable
// even when their time has run out.
void PlayFabStoreManager::RefreshCatalog(const std::function<void(bool)>& onComplete) {
    auto done = [onComplete](bool ok) {
        if (onComplete) onComplete(ok);
    };
    if (PlayFabErrorHelper::SimulateFailure) {
        done(false);
        return;
    }
    PlayFabClient::Instance().GetCatalogItems(
        _catalogVersion,
        [this, alive = mAlive, done](const std::vector<PlayFab::CatalogItem>& items) {
            // The captured copy of the shared flag outlives the manager, so it can be read when
            // the manager's own members no longer exist. It has to be tested before any of them is
            // touched.
            if (!*alive) {
                done(false);
                return;
            }
            // Built aside first: a bad answer must leave the old copy as it was.
            Engine::OrderedMap<std::string, CatalogItem> catalog;
            for (const PlayFab::CatalogItem& item : items) {
                if (catalog.count(item.ItemId)) {
                    Engine::Log::Error(fmt::format(
                        "The catalogue lists the item {0} twice; the old copy is kept.", item.ItemId));
                    done(false);
                    return;
                }
                // The platform record is copied whole and its custom-data text parsed once here,
                // so lookups do not parse again.
                catalog.emplace(item.ItemId, CatalogItem{item, ParseCustomData(item.CustomData)});
            }
            mCatalog = std::move(catalog);
            // Validity counts from the arrival of the answer, not from the sending of the request.
            mCatalogValidDateUTC = Engine::Clock::UtcNow().AddSeconds(_catalogValidDurationSeconds);
            done(true);
        },
        [done](const PlayFabError& error) {
            PlayFabErrorHelper::Log(error);
            done(false);
        });
}

// Works like RefreshCatalog, but for one store. Other stores keep their items and their expiry.
void PlayFabStoreManager::RefreshStore(const std::string& storeId,
                                       const std::function<void(bool)>& onComplete) {
    auto done = [onComplete](bool ok) {
        if (onComplete) onComplete(ok);
    };
    if (PlayFabErrorHelper::SimulateFailure) {
        done(false);
        return;
    }
    PlayFabClient::Instance().GetStoreItems(
        _catalogVersion, storeId,
        [this, alive = mAlive, storeId, done](const std::vector<PlayFab::StoreItem>& items) {
            if (!*alive) {
                done(false);
                return;
            }
            Engine::OrderedMap<std::string, StoreItem> map;
            // Here a repeated item id does not fail the refresh; the later record replaces the
            // earlier one.
            for (const PlayFab::StoreItem& item : items)
                map[item.ItemId] = StoreItem{item, ParseCustomData(item.CustomData)};
            // The entry is created only on a good answer, so HasStore stays false for a store that
            // has never been fetched.
            Store& store = mStores[storeId];
            store.Items = std::move(map);
            store.StoreValidDateUTC = Engine::Clock::UtcNow().AddSeconds(_storeValidDurationSeconds);
            done(true);
        },
        [done](const PlayFabError& error) {
            PlayFabErrorHelper::Log(error);
            done(false);
        });
}

// Null means the store was never fetched, while an empty map means it was fetched and has no
// items.
const Engine::OrderedMap<std::string, PlayFabStoreManager::StoreItem>*
PlayFabStoreManager::GetStoreItems(const std::string& storeId) const {
    auto it = mStores.find(storeId);
    return it == mStores.end() ? nullptr : &it->second.Items;
}

// The pointer leads into the copy held here. Do not keep it across a refresh of the same store,
// which replaces the items.
const PlayFabStoreManager::StoreItem* PlayFabStoreManager::GetStoreItem(const std::string& storeId,
                                                                        const std::string& itemId) const {
    auto* items = GetStoreItems(storeId);
    if (!items) return nullptr;
    auto it = items->find(itemId);
    return it == items->end() ? nullptr : &it->second;
}

const PlayFabStoreManager::CatalogItem* PlayFabStoreManager::GetCatalogItem(const std::string& itemId) const {
    auto it = mCatalog.find(itemId);
    return it == mCatalog.end() ? nullptr : &it->second;
}

// Ends with one result, which carries a payload that fits it. The request callbacks use no member
// of the manager, so they need no alive check and still report after it is gone.
void PlayFabStoreManager::PurchaseItem(const std::string& itemId, const std::string& currencyId,
                                       const std::string& storeId, const PurchaseCallback& onComplete) {
    auto done = [onComplete](PurchaseResult result, const PurchasePayload& payload) {
        if (onComplete) onComplete(result, payload);
    };
    if (PlayFabErrorHelper::SimulateFailure) {
        done(PurchaseResult::PlayFabServiceError, PlayFabErrorHelper::SimulatedFailureError());
        return;
    }
    // Real-currency purchases are refused here before any request is sent.
    if (currencyId == RealCurrencyId) {
        done(PurchaseResult::InvalidPurchaseError, std::monostate{});
        return;
    }
    // The price comes from the local copy, even an expired one. It stays 0 when the item is not
    // found there, and the request is sent all the same.
    unsigned price = 0;
    if (storeId.empty()) {
        if (const CatalogItem* item = GetCatalogItem(itemId)) price = item->Price(currencyId);
    } else if (const StoreItem* item = GetStoreItem(storeId, itemId)) {
        price = item->Price(currencyId);
    }
    PlayFabClient::Instance().PurchaseItem(
        itemId, _catalogVersion, currencyId, price, storeId,
        [done](const std::vector<ItemInstance>& granted) {
            // Success may come without an item, so a receiver must check the payload's type before
            // reading it. When several items were granted, only the first is passed on.
            if (granted.empty())
                done(PurchaseResult::Success, std::monostate{});
            else
                done(PurchaseResult::Success, granted.front());
        },
        [done](const PlayFabError& error) {
            PlayFabErrorHelper::Log(error);
            done(PurchaseResult::PlayFabServiceError, error);
        });
}

} // namespace Vantle::PlayFab
