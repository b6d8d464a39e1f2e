/// The store screen: the two VIP passes (Basic first, then Premium), each in a card that opens to
/// show its perks, and the items of the game's store, in a list that scrolls.
#pragma once
#include "engine/scene/Event.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "framework/ui/UIAnimatedView.h"
#include "screens/menu/store/StoreItemWidget.h"
#include "screens/menu/store/VIPStoreItemWidget.h"
#include "screens/widgets/ExpandableWidget.h"

#include <vector>

namespace Tandor {

class StoreView : public Vantle::UIAnimatedView {
public:
    struct PassItem {
        Engine::Handle<Tandor::ExpandableWidget> ExpandableWidget;
        Engine::Handle<VIPStoreItemWidget> StoreItem;
        static void Describe(Engine::FieldTable<PassItem>& fields);
    };
    static constexpr size_t BasicPass = 0, PremiumPass = 1;

    /// Raised with the item id of every press on a pass or an item.
    Engine::Event<std::string> OnPurchaseItem;
    std::vector<PassItem> _passItems;
    /// The store's items by display position; cells beyond the store's items are hidden.
    std::vector<Engine::Handle<StoreItemWidget>> _storeItems;
    Engine::Handle<Engine::ScrollRect> _scrollRect;

    VIPStoreItemWidget* Pass(size_t index) const {
        return index < _passItems.size() ? _passItems[index].StoreItem.TryGet() : nullptr;
    }

    static void Describe(Engine::FieldTable<StoreView>& fields);

protected:
    void OnCreated() override;
};

} // namespace Tandor
