/*
 * Fills the purchase dialog with the texts and price of the item it asks about. The item comes
 * from the catalogue, or from a particular store when StoreId is set, and its custom data may
 * replace the default header and body. The ids are cleared once the dialog has closed.
 */
#include "screens/menu/store/PurchaseItemConfirmDialogController.h"

#include "backend/PlayFabStoreManager.h"
#include "engine/core/Log.h"
#include "screens/menu/MenuServices.h"

namespace Tandor {

namespace {
using Store = Vantle::PlayFab::PlayFabStoreManager;

// Missing data, a missing key and an empty value all give null, so the caller keeps its default
// text. The result points into the map and is valid only while that entry exists.
const std::string* Find(const Store::CustomDataMap& data, const std::string& key) {
    if (!data) return nullptr;
    auto at = data->find(key);
    return at == data->end() || at->second.empty() ? nullptr : &at->second;
}
} // namespace

void PurchaseItemConfirmDialogController::OnBeforeTransitionIn() {
    // The dialog's own texts first: the item's, when it names them, go over them.
    ConfirmDialogControllerBase<PurchaseItemDialogView>::OnBeforeTransitionIn();
    PurchaseItemDialogView* view = TypedView();
    Store* store = Menu::Store(Application());
    if (view && store && ItemId && !ItemId->empty()) {
        const std::string currency = CurrencyId.value_or(std::string());
        const Store::CustomDataMap* custom = nullptr;
        unsigned price = 0;
        bool found = false;
        // A missing or empty StoreId selects the catalogue; otherwise only that store is searched,
        // with no fallback.
        if (!StoreId || StoreId->empty()) {
            if (const Store::CatalogItem* item = store->GetCatalogItem(*ItemId)) {
                custom = &item->CustomData;
                price = currency.empty() ? 0 : item->Price(currency);
                found = true;
            }
        } else if (const Store::StoreItem* item = store->GetStoreItem(*StoreId, *ItemId)) {
            custom = &item->CustomData;
            price = currency.empty() ? 0 : item->Price(currency);
            found = true;
        }
        // Only when found is true does custom point at anything, so it must not be dereferenced
        // before this check.
        if (!found) {
            Engine::Log::Warning("Purchase: no item \"" + *ItemId + "\" to ask about.");
        } else {
            if (const std::string* header = Find(*custom, StoreItemHeaderStringId);
                header && view->HeaderText)
                view->HeaderText->SetStringId(*header);
            if (const std::string* body = Find(*custom, StoreItemBodyStringId); body && view->Text)
                view->Text->SetStringId(*body);
            if (view->CostText) {
                view->CostText->SetStringId(CurrencyStringIdPrefix + currency);
                view->CostText->SetParameter(float(price), 0);
            }
            // Runs last, so that the ids and the price parameter set above are included in the
            // displayed text.
            MenuStrings::LocaliseView(view);
        }
    }
}

// Cleared only after the dialog is gone, so the next opening can't pick up the previous item.
void PurchaseItemConfirmDialogController::OnTransitionOutComplete() {
    ItemId.reset();
    StoreId.reset();
    CurrencyId.reset();
}

} // namespace Tandor
