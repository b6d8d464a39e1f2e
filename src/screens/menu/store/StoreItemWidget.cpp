/*
 * Fills a store cell with its id, cost, value and state, and turns presses of its button into
 * OnClick carrying the current id. Setup stores the state before it calls SetButtonState, because
 * the look is found from that stored state through StateName.
 */
#include "screens/menu/store/StoreItemWidget.h"

namespace Tandor {

void StoreItemWidget::Awake() {
    // Hooked once for the widget's life: the id is read at the press, so a later set-up counts.
    if (_button) _button->Clicked.Add([this] { OnClick.Invoke(ItemId); });
}

const std::string& StoreItemWidget::StateName(StoreItemState state) const {
    switch (state) {
    case StoreItemState::Attention:
        return AttentionButtonState;
    case StoreItemState::Active:
        return ActiveButtonState;
    case StoreItemState::Locked:
        return LockedButtonState;
    case StoreItemState::Default:
        break;
    }
    // A value outside the enum ends up here as well, so it gets the default look.
    return DefaultButtonState;
}

void StoreItemWidget::Setup(const std::string& itemId, const std::string& localisedCostText, float itemValue,
                            StoreItemState itemState) {
    ItemId = itemId;
    mItemState = itemState;
    if (_itemValueText) _itemValueText->SetParameter(itemValue, 0);
    if (_currencyCostText) {
        _currencyCostText->SetStringId({});
        _currencyCostText->SetLocalisedText(localisedCostText);
    }
    if (_button) _button->SetInteractable(TakesPresses(itemState));
    SetButtonState(_button.TryGet());
}

void StoreItemWidget::SetButtonState(PlayablesButton* button) {
    // The check lets a derived widget hold back a change of look: VIPStoreItemWidget disables its
    // button around the base Setup for this.
    if (button && button->Enabled()) button->SetActiveState(StateName(mItemState));
}

void StoreItemWidget::Describe(Engine::FieldTable<StoreItemWidget>& fields) {
    fields.Add("_button", &StoreItemWidget::_button);
    fields.Add("_currencyCostText", &StoreItemWidget::_currencyCostText);
    fields.Add("_itemValueText", &StoreItemWidget::_itemValueText);
    fields.Add("ItemId", &StoreItemWidget::ItemId);
}

} // namespace Tandor
