/// A time-limited copy of the service's item catalogue and of named stores, the virtual-currency
/// prices of their items, and buying an item with a virtual currency.
#pragma once

#include "backend/client/PlayFabError.h"
#include "backend/client/PlayFabRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Asset.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Vantle::PlayFab {

class PlayFabStoreManager : public Engine::Asset {
public:
    /// Text to text, read from an item's custom-data JSON; none when it is not such an object.
    using CustomDataMap = std::optional<std::map<std::string, std::string>>;

    class CatalogItem {
    public:
        PlayFab::CatalogItem PlatformData;
        CustomDataMap CustomData;

        const std::string& ItemId() const { return PlatformData.ItemId; }
        const std::string& DisplayName() const { return PlatformData.DisplayName; }
        const std::string& Description() const { return PlatformData.Description; }
        /// 0, with an error line, when the item has no price in that currency.
        unsigned Price(const std::string& currencyId) const;
    };

    class StoreItem {
    public:
        PlayFab::StoreItem PlatformData;
        CustomDataMap CustomData;

        const std::string& ItemId() const { return PlatformData.ItemId; }
        unsigned DisplayPosition() const { return PlatformData.DisplayPosition.value_or(0); }
        unsigned Price(const std::string& currencyId) const;
    };

    class Store {
    public:
        Engine::DateTime StoreValidDateUTC;
        Engine::OrderedMap<std::string, StoreItem> Items;
        bool IsValid() const;
    };

    enum class PurchaseResult {
        UnknownError = 0,
        InvalidPurchaseError = 1,
        PlayFabServiceError = 2,
        Success = 4
    };
    /// The granted item on `Success`, the service's error on `PlayFabServiceError`, else nothing.
    using PurchasePayload = std::variant<std::monostate, ItemInstance, PlayFabError>;
    using PurchaseCallback = std::function<void(PurchaseResult, const PurchasePayload&)>;

    static inline const std::string RealCurrencyId = "RM";

    std::string _catalogVersion = "DefaultVersion";
    int _catalogValidDurationSeconds = 300;
    int _storeValidDurationSeconds = 300;

    bool IsCatalogValid() const;
    void RefreshCatalog(const std::function<void(bool)>& onComplete);
    void RefreshStore(const std::string& storeId, const std::function<void(bool)>& onComplete);

    bool HasStore(const std::string& storeId) const { return mStores.count(storeId) > 0; }
    const Engine::OrderedMap<std::string, StoreItem>* GetStoreItems(const std::string& storeId) const;
    const StoreItem* GetStoreItem(const std::string& storeId, const std::string& itemId) const;
    const Engine::OrderedMap<std::string, CatalogItem>& GetCatalog() const { return mCatalog; }
    const CatalogItem* GetCatalogItem(const std::string& itemId) const;

    /// An empty store id buys at the catalogue price.
    void PurchaseItem(const std::string& itemId, const std::string& currencyId, const std::string& storeId,
                      const PurchaseCallback& onComplete);

    static CustomDataMap ParseCustomData(const std::string& text);
    static void Describe(Engine::FieldTable<PlayFabStoreManager>& fields);

private:
    Engine::DateTime mCatalogValidDateUTC;
    Engine::OrderedMap<std::string, CatalogItem> mCatalog;
    Engine::OrderedMap<std::string, Store> mStores;
    /// Shared with answers still on their way, which do nothing once the manager is gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);

public:
    ~PlayFabStoreManager() override { *mAlive = false; }
};

} // namespace Vantle::PlayFab
