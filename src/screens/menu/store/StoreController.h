/// Runs the store screen: sets the VIP passes up from the player's subscription on every visit and
/// every refresh of the player data, offers the upgrade from Basic to Premium, and buys the
/// store's items for virtual currency after asking.
#pragma once
#include "engine/scene/Handle.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "framework/ui/UITransitionProperties.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/Globals.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/store/PurchaseItemConfirmDialogController.h"
#include "screens/menu/store/StoreView.h"
#include "screens/menu/store/VIPUpgradeConfirmDialogController.h"

#include <memory>

namespace Tandor {

class PlayerData;

class StoreController : public Vantle::UIViewControllerOf<StoreView>,
                        public Vantle::IDatabaseSubscriber,
                        public Vantle::IContentNeeds {
public:
    explicit StoreController(std::string name = {});
    ~StoreController() override;

    VIPUpgradeConfirmDialogTransition _upgradeVIPConfirmDialogTransition;
    PurchaseItemConfirmDialogTransition _purchaseItemConfirmDialogTransition;
    /// The notice for a pass the store cannot sell: passes are granted, never bought here.
    Vantle::UITransitionProperties _passNoticeTransition;
    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController;
    Engine::Handle<ConnectivityErrorOverlayController> _connectivityErrorOverlayController;

    std::string StoreId = "Main";  ///< The store whose items the list shows.
    std::string CurrencyId = "QC"; ///< What the store's items are bought with.
    std::string ItemCostStringId = "CURRENCY_QC_X";
    std::string PurchaseErrorStringId = "PURCHASE_ERROR_GENERIC";
    std::string PurchaseInsufficientFundsStringId = "PURCHASE_INSUFFICIENT_FUNDS";
    std::string UpgradeCurrencyCostStringId = "CURRENCY_QC_X";
    std::string DaysRemainingStringId = "STORE_DAYS_LEFT_X";
    std::string PassDetailsStringId = "STORE_PASS_DETAILS";
    std::string PassActiveStringId = "STORE_PASS_ACTIVE";
    std::string PassIncludedStringId = "STORE_PASS_INCLUDED";

    struct PassStates {
        StoreItemState Basic = StoreItemState::Default, Premium = StoreItemState::Default;
    };
    /// `minutesRemaining` of the active pass, with its fraction.
    static PassStates PassStatesFor(VIPLevels level, double minutesRemaining, int minimumMinutesRemaining);

    void OnPurchaseItem(const std::string& itemId);
    void OnDatabaseRefresh(Vantle::Database& database) override;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<StoreController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnFocusRegained(const std::string& focusTag) override;

private:
    void SetupPasses();
    void SetupStoreItems();
    void UpgradeVIP();
    void BuyItem(const std::string& itemId);
    void SetInteractable(bool interactable);
    /// False, with the insufficient-funds text, when the player holds less than `price`.
    bool CanPay(const std::string& currencyId, int price);
    void ShowError(const std::string& stringId);

    Engine::Handle<PlayerData> mSubscribed;
    Engine::Event<std::string>::ListenerId mPurchaseListener{};
    bool mListening = false;
    std::string mPendingItemId; ///< The item the purchase question is about.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor
