/// One thing for sale on the store screen: a button with the cost and what the item gives, whose
/// look follows the item's state (on offer, recommended, owned, out of reach).
#pragma once
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

#include <string>

namespace Tandor {

enum class StoreItemState { Default = 0, Attention = 1, Active = 2, Locked = 3 };

class StoreItemWidget : public Engine::Component {
public:
    /// Raised with the item id on every press of the button.
    Engine::Event<std::string> OnClick;
    Engine::Handle<PlayablesButton> _button;
    Engine::Handle<LocalisedText> _currencyCostText, _itemValueText;

    std::string DefaultButtonState = "Default";
    std::string AttentionButtonState = "Attention";
    std::string ActiveButtonState = "Active";
    std::string LockedButtonState = "Locked";

    std::string ItemId;

    StoreItemState ItemState() const { return mItemState; }
    /// `localisedCostText` is ready to show; `itemValue` fills {0} of the value line.
    void Setup(const std::string& itemId, const std::string& localisedCostText, float itemValue,
               StoreItemState itemState);
    /// Puts the state's look on `button`, unless that button is switched off.
    void SetButtonState(PlayablesButton* button);
    const std::string& StateName(StoreItemState state) const;
    /// Only an item on offer takes presses.
    static bool TakesPresses(StoreItemState state) {
        return state == StoreItemState::Default || state == StoreItemState::Attention;
    }

    static void Describe(Engine::FieldTable<StoreItemWidget>& fields);

protected:
    void Awake() override;

    StoreItemState mItemState = StoreItemState::Default;
};

} // namespace Tandor
