/// The refill dialog: buys a bundle of a refillable currency (tickets) with another (premium
/// currency), shows the balance, the next refill and the player's VIP look, and leaves a result
/// for its opener.
#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/widgets/CountdownTimerText.h"
#include "screens/widgets/LocalisedText.h"

#include <memory>

namespace Tandor {

class PlayerData;

// Handles to the dialog's parts and the names of its animations. Fill tests each text, timer and
// playables handle before using it, so a layout may leave some of them out.
class PurchaseRefillableCurrencyDialogView : public Vantle::UIAnimatedView {
public:
    Engine::Handle<Engine::Button> ConfirmButton, CloseButton;
    Engine::Handle<Vantle::PlayablesController> _ticketsPlayablesController, _vipBadgePlayablesController,
        _vipContextPlayablesController;
    Engine::Handle<LocalisedText> _balanceText;
    Engine::Handle<CountdownTimerText> _nextRefillTimer;
    Engine::Handle<LocalisedText> _costText, _quantityText;
    std::string VIPNoneAnimation = "State_VIPNone";
    std::string VIPBasicAnimation = "State_VIPStandard";
    // Played on all three controllers for a Premium player; the other two VIP names go only to the
    // badge and the context.
    std::string VIPPremiumAnimation = "State_VIPPremium";
    std::string TicketsDefaultStateAnimation = "State_Default";
    std::string TicketsMaxStateAnimation = "State_Max";

    static void Describe(Engine::FieldTable<PurchaseRefillableCurrencyDialogView>& fields);
};

class PurchaseRefillableCurrencyDialogController
    : public Vantle::UIViewControllerOf<PurchaseRefillableCurrencyDialogView>,
      public Vantle::IDatabaseSubscriber,
      public Vantle::IContentNeeds {
public:
    // None lasts from the start of a showing until a purchase ends or the player closes.
    // PurchaseFailed does not close the dialog, so a later try or a close can replace it.
    enum class DialogResult { None = 0, PurchaseConfirmed = 1, PurchaseFailed = 2, Cancel = 3 };

    explicit PurchaseRefillableCurrencyDialogController(std::string name = {});
    ~PurchaseRefillableCurrencyDialogController() override;

    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController;
    Engine::Handle<ConnectivityErrorOverlayController> _connectivityErrorOverlayController;
    // The currency the bundle grants, the currency it is paid with, and the catalogue item that is
    // sold. They must be set before the transition in, when Fill first looks them up.
    std::string PurchaseCurrencyId, CostCurrencyId, ItemId;
    std::string PurchaseErrorGenericStringId = "PURCHASE_ERROR_GENERIC";
    std::string PurchaseInsufficientFundsStringId = "PURCHASE_INSUFFICIENT_FUNDS";

    // Keeps its value after the dialog has left and is reset only when the next showing begins.
    DialogResult Result() const { return mResult; }
    const std::string& ErrorStringId() const { return mErrorStringId; }
    // As of the last Fill, and so is RequiredCurrency(); neither looks at the player data itself.
    bool IsFull() const { return mIsFull; }
    int RequiredCurrency() const { return mRequiredCurrency; }

    void OnConfirmPressed();
    void OnClosePressed();
    void OnDatabaseRefresh(Vantle::Database& database) override;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        DeclareScreen(*this, needs, {}, {&PurchaseErrorGenericStringId, &PurchaseInsufficientFundsStringId});
    }

    static void Describe(Engine::FieldTable<PurchaseRefillableCurrencyDialogController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    void Fill();
    void ShowError(const std::string& stringId);

    // Filled when the transition in completes and cleared before the transition out, so presses
    // count only in between.
    ButtonListeners mButtons;
    /// A handle: the player data may go before this screen does, as when the game shuts down.
    Engine::Handle<PlayerData> mSubscribed;
    DialogResult mResult = DialogResult::None;
    std::string mErrorStringId;
    bool mIsFull = false;
    // The price last drawn, which OnConfirmPressed compares with the balance, so the player is
    // judged by the number on the screen.
    int mRequiredCurrency = 0;
    // Shared with the callbacks of a running purchase; the destructor sets it to false, and the
    // last holder frees it.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor
