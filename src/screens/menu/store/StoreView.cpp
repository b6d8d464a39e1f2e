/*
 * Joins the presses of the pass cards and the store cells into the one event OnPurchaseItem, so a
 * listener needs only the item id. The hooks are made once, when the view is created, and empty
 * handles in either list are skipped.
 */
#include "screens/menu/store/StoreView.h"

namespace Tandor {

void StoreView::OnCreated() {
    Vantle::UIAnimatedView::OnCreated();
    auto forward = [this](const std::string& id) { OnPurchaseItem.Invoke(id); };
    for (const PassItem& pass : _passItems)
        if (pass.StoreItem) pass.StoreItem->OnClick.Add(*this, forward);
    for (const auto& item : _storeItems)
        if (item) item->OnClick.Add(*this, forward);
}

void StoreView::PassItem::Describe(Engine::FieldTable<PassItem>& fields) {
    fields.Add("ExpandableWidget", &PassItem::ExpandableWidget);
    fields.Add("StoreItem", &PassItem::StoreItem);
}

void StoreView::Describe(Engine::FieldTable<StoreView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("_passItems", &StoreView::_passItems);
    fields.Add("_storeItems", &StoreView::_storeItems);
    fields.Add("_scrollRect", &StoreView::_scrollRect);
}

} // namespace Tandor
