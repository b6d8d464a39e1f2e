/*
 * Shows what a refill costs and grants, sells it through the store, and leaves the outcome in
 * mResult for the opener to read. Fill draws the dialog from the player data and the catalogue; it
 * runs before the dialog appears and again on each refresh while the subscription lasts.
 * Confirming compares the balance with the price the last Fill stored, then locks the view and
 * sends the purchase. Success leads through a refresh of the player's currency to the event, the
 * result and the way back; failure leaves the dialog open. The callbacks can outlast the
 * controller, so they test a shared flag before touching it.
 */
#include "screens/menu/store/PurchaseRefillableCurrencyDialogController.h"

#include "backend/PlayFabStoreManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/Globals.h"
#include "gamedata/player/PlayerData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/root/MenuEvents.h"

namespace Tandor {

void PurchaseRefillableCurrencyDialogView::Describe(
    Engine::FieldTable<PurchaseRefillableCurrencyDialogView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ConfirmButton", &PurchaseRefillableCurrencyDialogView::ConfirmButton);
    fields.Add("CloseButton", &PurchaseRefillableCurrencyDialogView::CloseButton);
    fields.Add("_ticketsPlayablesController",
               &PurchaseRefillableCurrencyDialogView::_ticketsPlayablesController);
    fields.Add("_vipBadgePlayablesController",
               &PurchaseRefillableCurrencyDialogView::_vipBadgePlayablesController);
    fields.Add("_vipContextPlayablesController",
               &PurchaseRefillableCurrencyDialogView::_vipContextPlayablesController);
    fields.Add("_balanceText", &PurchaseRefillableCurrencyDialogView::_balanceText);
    fields.Add("_nextRefillTimer", &PurchaseRefillableCurrencyDialogView::_nextRefillTimer);
    fields.Add("_costText", &PurchaseRefillableCurrencyDialogView::_costText);
    fields.Add("_quantityText", &PurchaseRefillableCurrencyDialogView::_quantityText);
}

PurchaseRefillableCurrencyDialogController::PurchaseRefillableCurrencyDialogController(std::string name)
    : Vantle::UIViewControllerOf<PurchaseRefillableCurrencyDialogView>(std::move(name)) {
    _backHandler = BackHandlerType::Transition;
}

// Purchase callbacks hold their own copy of the flag's pointer, so they can still read it after
// the controller has gone and stop there.
PurchaseRefillableCurrencyDialogController::~PurchaseRefillableCurrencyDialogController() {
    *mAlive = false;
    // Covers destruction while the dialog is still up; after a normal exit OnBeforeTransitionOut
    // has already emptied mSubscribed.
    if (mSubscribed) mSubscribed->Unsubscribe(this);
}

// Returns before changing anything when the view or the player is missing, so mRequiredCurrency
// and mIsFull then keep their former values.
void PurchaseRefillableCurrencyDialogController::Fill() {
    PurchaseRefillableCurrencyDialogView* view = TypedView();
    PlayerData* player = Menu::Player(Application());
    if (!view || !player) return;
    auto* store = Menu::Store(Application());
    const auto* item = store ? store->GetCatalogItem(ItemId) : nullptr;
    int quantity = 0;
    // Price and quantity start at zero, so an item the catalogue lacks shows 0 for both instead of
    // the figures of an earlier item.
    mRequiredCurrency = 0;
    if (item) {
        mRequiredCurrency = int(item->Price(CostCurrencyId));
        const auto& bundle = item->PlatformData.BundledVirtualCurrencies;
        // A bundle may grant several currencies; only the amount of PurchaseCurrencyId is shown,
        // and 0 when the bundle has none of it.
        if (auto at = bundle.find(PurchaseCurrencyId); at != bundle.end()) quantity = int(at->second);
    } else {
        Engine::Log::Warning("Refill: the catalogue has no item \"" + ItemId + "\".");
    }
    const PlayerData::Currency* currency = player->GetCurrency(PurchaseCurrencyId);
    int balance = currency ? currency->Balance : 0;
    int maximum = currency ? currency->Max : 0;
    // With a maximum of 5, a balance of 3 is not full, while 5 and 7 are. A player without a
    // record of this currency has 0 of 0, which counts as full and hides the timer.
    mIsFull = balance >= maximum;
    if (view->_balanceText) view->_balanceText->SetParameters({float(balance), float(maximum)});
    if (view->_costText) view->_costText->SetParameter(float(mRequiredCurrency), 0);
    if (view->_quantityText) view->_quantityText->SetParameter(float(quantity), 0);
    const std::string& vip = player->VIPLevel == VIPLevels::None    ? view->VIPNoneAnimation
                             : player->VIPLevel == VIPLevels::Basic ? view->VIPBasicAnimation
                                                                    : view->VIPPremiumAnimation;
    // Premium outranks fullness: a Premium player with 2 of 5 still gets the Premium animation,
    // while the others get the default or the full state by mIsFull.
    if (view->_ticketsPlayablesController)
        view->_ticketsPlayablesController->Play(player->VIPLevel == VIPLevels::Premium
                                                    ? view->VIPPremiumAnimation
                                                : !mIsFull ? view->TicketsDefaultStateAnimation
                                                           : view->TicketsMaxStateAnimation);
    if (view->_vipBadgePlayablesController) view->_vipBadgePlayablesController->Play(vip);
    if (view->_vipContextPlayablesController) view->_vipContextPlayablesController->Play(vip);
    if (view->_nextRefillTimer) {
        // The timer's whole object is switched, so a full balance shows no countdown and a later
        // refresh can bring it back.
        view->_nextRefillTimer->GetSceneObject().SetActive(!mIsFull);
        if (!mIsFull && currency) view->_nextRefillTimer->SetTargetDateTimeUTC(currency->NextRechargeTime);
    }
    MenuStrings::LocaliseView(view);
}

void PurchaseRefillableCurrencyDialogController::OnDatabaseRefresh(Vantle::Database&) {
    Fill();
}

void PurchaseRefillableCurrencyDialogController::OnBeforeTransitionIn() {
    // The dialog is reused, so the last showing's answer and error must go before the opener can
    // mistake them for new ones.
    mResult = DialogResult::None;
    mErrorStringId.clear();
    if (PlayerData* player = Menu::Player(Application())) {
        player->Subscribe(this);
        mSubscribed = player;
    }
    Fill();
}

void PurchaseRefillableCurrencyDialogController::OnTransitionInComplete() {
    if (PurchaseRefillableCurrencyDialogView* view = TypedView()) {
        mButtons.Listen(view->ConfirmButton, [this] { OnConfirmPressed(); });
        mButtons.Listen(view->CloseButton, [this] { OnClosePressed(); });
    }
}

// Undoes what the two transition-in steps set up. Dropping the buttons before the dialog leaves
// keeps a late press from starting another purchase.
void PurchaseRefillableCurrencyDialogController::OnBeforeTransitionOut() {
    mButtons.Clear();
    if (mSubscribed) mSubscribed->Unsubscribe(this);
    mSubscribed = nullptr;
}

void PurchaseRefillableCurrencyDialogController::ShowError(const std::string& stringId) {
    // Stored before the overlay is looked for, so ErrorStringId() tells the reason even when no
    // overlay can be shown.
    mErrorStringId = stringId;
    GenericErrorOverlayController* overlay = _genericErrorOverlayController.TryGet();
    if (!overlay || !ScreenManager()) return;
    overlay->ErrorStringId = stringId;
    overlay->ErrorString.clear();
    Menu::ShowOverlay(ScreenManager(), overlay);
}

void PurchaseRefillableCurrencyDialogController::OnConfirmPressed() {
    PlayerData* player = Menu::Player(Application());
    auto* store = Menu::Store(Application());
    if (!player || !store) return;
    // A balance equal to the price is enough.
    if (player->GetCurrencyBalance(CostCurrencyId) < mRequiredCurrency) {
        // The dialog stays open and usable, and mResult is left as it was, since no purchase was
        // tried.
        ShowError(PurchaseInsufficientFundsStringId);
        return;
    }
    // Blocks further presses until the store answers; both the failure branch and `finished` below
    // unlock the view again.
    if (Vantle::UIView* view = View()) view->SetInteractable(false);
    ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet();
    if (overlay && ScreenManager()) Menu::ShowOverlay(ScreenManager(), overlay);
    std::shared_ptr<bool> alive = mAlive;
    // PurchaseCurrencyId is a public field that may be set anew while the request runs; the copy
    // keeps the event on the currency that was bought.
    std::string purchaseCurrency = PurchaseCurrencyId;
    // The empty argument stands where StoreController passes its store id: this sale names no
    // store, in line with Fill, which takes the price from the catalogue.
    store->PurchaseItem(ItemId, CostCurrencyId, {},
                        [this, alive, overlay,
                         purchaseCurrency](Vantle::PlayFab::PlayFabStoreManager::PurchaseResult result,
                                           const Vantle::PlayFab::PlayFabStoreManager::PurchasePayload&) {
                            // Must come before any use of a member, because `this` may no longer
                            // exist when the answer arrives.
                            if (!*alive) return;
                            if (result != Vantle::PlayFab::PlayFabStoreManager::PurchaseResult::Success) {
                                // The player may try again or close. Closing then turns the result
                                // into Cancel, while ErrorStringId() keeps the purchase error.
                                if (Vantle::UIView* view = View()) view->SetInteractable(true);
                                mResult = DialogResult::PurchaseFailed;
                                mErrorStringId = PurchaseErrorGenericStringId;
                                if (overlay)
                                    overlay->Resolve(MenuStrings::Error(PurchaseErrorGenericStringId));
                                return;
                            }
                            PlayerData* player = Menu::Player(Application());
                            // Runs once the refresh has answered, so the event goes out after the
                            // new balance was asked for. Its bool is ignored: the purchase has
                            // already succeeded, and a failed refresh does not undo it.
                            auto finished = [this, alive, overlay, purchaseCurrency](bool) {
                                if (!*alive) return;
                                if (overlay) overlay->Resolve(std::nullopt);
                                PostEvent(PurchaseCurrencyEvent{purchaseCurrency});
                                if (Vantle::UIView* view = View()) view->SetInteractable(true);
                                // Set before the transition, so the opener finds the result when
                                // it gets control back. Without focus the dialog stays where it
                                // is, with the result already set.
                                mResult = DialogResult::PurchaseConfirmed;
                                if (HasFocus()) Transition(_backTransition);
                            };
                            // Only the currency data is fetched again. With no player to refresh,
                            // `finished` is called directly, or the view would stay locked.
                            if (player)
                                player->Refresh(std::vector<std::string>{Globals::PlayerDataKey_Currency},
                                                finished);
                            else
                                finished(false);
                        });
}

void PurchaseRefillableCurrencyDialogController::OnClosePressed() {
    mResult = DialogResult::Cancel;
    Transition(_backTransition);
}

void PurchaseRefillableCurrencyDialogController::Describe(
    Engine::FieldTable<PurchaseRefillableCurrencyDialogController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<PurchaseRefillableCurrencyDialogView>>();
    fields.Add("_genericErrorOverlayController",
               &PurchaseRefillableCurrencyDialogController::_genericErrorOverlayController);
    fields.Add("_connectivityErrorOverlayController",
               &PurchaseRefillableCurrencyDialogController::_connectivityErrorOverlayController);
}

} // namespace Tandor
