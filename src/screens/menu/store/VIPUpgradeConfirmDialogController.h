/// Asks before a Basic VIP pass is upgraded to Premium: the price for the minutes the pass has
/// left and a countdown to its end, both kept current while the question is up.
#pragma once
#include "engine/scene/Handle.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "framework/ui/UITransitionProperties.h"
#include "screens/menu/dialogs/ConfirmDialogControllerBase.h"
#include "screens/menu/store/PurchaseItemDialogView.h"

namespace Tandor {

class PlayerData;

class VIPUpgradeConfirmDialogController : public ConfirmDialogControllerBase<PurchaseItemDialogView>,
                                          public Vantle::IDatabaseSubscriber {
public:
    using ConfirmDialogControllerBase<PurchaseItemDialogView>::ConfirmDialogControllerBase;
    ~VIPUpgradeConfirmDialogController() override;

    /// Fills the price and the countdown, only while the offer stands.
    void Setup();
    void OnDatabaseRefresh(Vantle::Database&) override { Setup(); }

    static void Describe(Engine::FieldTable<VIPUpgradeConfirmDialogController>& fields) {
        fields.Base<ConfirmDialogControllerBase<PurchaseItemDialogView>>();
    }

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    /// A handle: the player data may go before this dialog does, as when the game shuts down.
    Engine::Handle<PlayerData> mSubscribed;
};

class VIPUpgradeConfirmDialogTransition
    : public Vantle::UITransitionToProperties<VIPUpgradeConfirmDialogController> {
public:
    static void Describe(Engine::FieldTable<VIPUpgradeConfirmDialogTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<VIPUpgradeConfirmDialogController>>();
    }
};

} // namespace Tandor
