/// The items the store sells and the passes an operator grants, with their prices.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

struct CatalogItem {
    std::string ItemId;
    std::string ItemClass;
    std::string DisplayName;
    std::string Description;
    std::string CustomData;                       ///< JSON text, or empty.
    std::map<std::string, unsigned> Prices;       ///< Currency id → price.
    std::map<std::string, int> BundledCurrencies; ///< What a purchase adds to the balances.
};

struct StoreEntry {
    std::string ItemId;
    std::map<std::string, unsigned> Prices;
    std::string CustomData;
    std::optional<unsigned> DisplayPosition;
};

struct Catalog {
    std::string Version = "DefaultVersion";
    std::vector<CatalogItem> Items;
    std::map<std::string, std::vector<StoreEntry>> Stores;

    const CatalogItem* Find(const std::string& itemId) const {
        for (const CatalogItem& item : Items)
            if (item.ItemId == itemId) return &item;
        return nullptr;
    }
};

} // namespace Tandor
