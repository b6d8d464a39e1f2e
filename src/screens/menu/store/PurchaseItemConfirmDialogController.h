/// Asks before an item of the catalogue or of a store is bought with a virtual currency: the
/// item's own header and body when its custom data names them, and its price. The opener buys
/// after a yes.
#pragma once
#include "framework/ui/UITransitionProperties.h"
#include "screens/menu/dialogs/ConfirmDialogControllerBase.h"
#include "screens/menu/store/PurchaseItemDialogView.h"

#include <optional>
#include <string>

namespace Tandor {

class PurchaseItemConfirmDialogController : public ConfirmDialogControllerBase<PurchaseItemDialogView> {
public:
    using ConfirmDialogControllerBase<PurchaseItemDialogView>::ConfirmDialogControllerBase;

    /// Set by the opener before each showing; cleared once the dialog has gone. No store id means
    /// the catalogue's own item and price.
    std::optional<std::string> ItemId, StoreId, CurrencyId;

    std::string CurrencyStringIdPrefix = "CURRENCY_";
    std::string StoreItemHeaderStringId = "HeaderStringId";
    std::string StoreItemBodyStringId = "BodyStringId";

    static void Describe(Engine::FieldTable<PurchaseItemConfirmDialogController>& fields) {
        fields.Base<ConfirmDialogControllerBase<PurchaseItemDialogView>>();
    }

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionOutComplete() override;
};

class PurchaseItemConfirmDialogTransition
    : public Vantle::UITransitionToProperties<PurchaseItemConfirmDialogController> {
public:
    static void Describe(Engine::FieldTable<PurchaseItemConfirmDialogTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<PurchaseItemConfirmDialogController>>();
    }
};

} // namespace Tandor
