/*
 * Draws two VIP passes and a list of store items, and routes each press to an upgrade, a notice or
 * a purchase. A press only opens a question; the upgrade or purchase is sent from OnFocusRegained,
 * after the question has closed with a yes. Both look up the price and check the balance again
 * before locking the view, and unlock it when the server work has ended. Passes are redrawn on
 * each refresh of the player data, items when the screen opens or their store arrives. Callbacks
 * test a shared flag first, as they may outlast the controller.
 */
#include "screens/menu/store/StoreController.h"

#include "backend/PlayFabStoreManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/application/IApplication.h"
#include "framework/ui/UIOverlayController.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/DialogTransitions.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/root/MenuEvents.h"
#include "screens/menu/store/VIPUpgradeOffer.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

namespace {
using Store = Vantle::PlayFab::PlayFabStoreManager;

std::string Localised(const std::string& stringId) {
    return Menu::Format(stringId);
}
} // namespace

StoreController::StoreController(std::string name) : Vantle::UIViewControllerOf<StoreView>(std::move(name)) {}

// Setting the flag stops callbacks that are still on their way; unsubscribing here matters when
// the screen is destroyed without a transition out.
StoreController::~StoreController() {
    *mAlive = false;
    if (mSubscribed) mSubscribed->Unsubscribe(this);
}

// Depends on nothing but its arguments. No pass gives Default for both; Premium makes its own pass
// Active and locks Basic; Basic is Active itself and leaves Premium to the time remaining.
StoreController::PassStates StoreController::PassStatesFor(VIPLevels level, double minutesRemaining,
                                                           int minimumMinutesRemaining) {
    using S = StoreItemState;
    switch (level) {
    case VIPLevels::Basic:
        // The limit itself no longer qualifies. With a minimum of 1440 minutes, 1440.5 gives
        // Attention and exactly 1440 gives Locked, which is why the fraction must not be rounded
        // away.
        return {S::Active, minutesRemaining > double(minimumMinutesRemaining) ? S::Attention : S::Locked};
    case VIPLevels::Premium:
        return {S::Locked, S::Active};
    case VIPLevels::None:
        break;
    }
    return {S::Default, S::Default};
}

// Combines the player's level with the running subscription and hands each pass its state, text,
// days and end time. It overwrites earlier values, so it can run as often as the data changes.
void StoreController::SetupPasses() {
    StoreView* view = TypedView();
    PlayerData* player = Menu::Player(Application());
    TitleData* title = Menu::Title(Application());
    if (!view || !player || !title) return;
    const Engine::DateTime now = ServerTimeNow();
    const std::optional<PlayerData::VIPSubscriptionItem>& active = player->ActiveVIP;
    // An expired subscription is treated like none: zero minutes and days, and an end time of now,
    // even if VIPLevel has not caught up.
    const bool held = active && !active->HasExpired();
    const double minutes = held ? active->TimeRemaining().TotalMinutes() : 0;
    // Whole days, rounded down: 2.9 days left shows as 2, and the last day as 0.
    const float days = held ? float(std::floor(active->TimeRemaining().TotalDays())) : 0;
    const Engine::DateTime until = held ? active->Expiration : now;
    const PassStates states =
        PassStatesFor(player->VIPLevel, minutes, title->Parameters.PremiumUpgradeMinimumMinutesRemaining);

    if (VIPStoreItemWidget* basic = view->Pass(StoreView::BasicPass)) {
        const bool own = player->VIPLevel == VIPLevels::Basic;
        // PassStatesFor locks Basic only for a Premium player, so Locked reads as included here.
        const std::string& cost = states.Basic == StoreItemState::Active   ? PassActiveStringId
                                  : states.Basic == StoreItemState::Locked ? PassIncludedStringId
                                                                           : PassDetailsStringId;
        // The time left belongs to this pass only while Basic is the player's level; otherwise it
        // gets 0 days and an end time of now.
        basic->Setup(Globals::VIP_Basic_ItemId, Localised(cost), own ? days : 0, own ? until : now,
                     states.Basic);
    }
    if (VIPStoreItemWidget* premium = view->Pass(StoreView::PremiumPass)) {
        std::string cost;
        // An upgrade on offer puts its price on the Premium pass, whatever the state. Without one,
        // the text is the active one for a Premium holder and the details for everybody else.
        if (std::optional<VIPUpgradeOffer> offer = VIPUpgradeOffer::Find(*player, *title))
            cost = Menu::Format(UpgradeCurrencyCostStringId, {float(offer->Cost)});
        else
            cost = Localised(states.Premium == StoreItemState::Active ? PassActiveStringId
                                                                      : PassDetailsStringId);
        // Unlike the Basic pass, this one shows the time for either level: a Basic player with
        // 12.4 days left sees 12 on both passes.
        const bool counts = player->VIPLevel != VIPLevels::None;
        premium->Setup(Globals::VIP_Bundle_Premium_ItemId, cost, counts ? days : 0, counts ? until : now,
                       states.Premium);
    }
}

// Fills the view's fixed cells from the store's items in display order. Cells left over are
// hidden, items beyond the last cell are not shown, and a store that has not loaded hides every
// cell.
void StoreController::SetupStoreItems() {
    StoreView* view = TypedView();
    Store* store = Menu::Store(Application());
    if (!view) return;
    const auto* items = store ? store->GetStoreItems(StoreId) : nullptr;
    std::vector<const Store::StoreItem*> sorted;
    if (items)
        for (const auto& [id, item] : *items) {
            // This filter has to stay ahead of the cell loop, which reads the catalogue entry of
            // each kept item without testing the pointer.
            if (!store->GetCatalogItem(id)) {
                Engine::Log::Warning("Store: \"" + StoreId + "\" sells \"" + id +
                                     "\", which the catalogue lacks.");
                continue;
            }
            sorted.push_back(&item);
        }
    // Items with equal positions keep the order in which the store listed them, so their cells do
    // not swap from one call to the next.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return a->DisplayPosition() < b->DisplayPosition();
    });
    for (size_t i = 0; i < view->_storeItems.size(); ++i) {
        StoreItemWidget* cell = view->_storeItems[i].TryGet();
        if (!cell) continue;
        cell->GetSceneObject().SetActive(i < sorted.size());
        if (i >= sorted.size()) continue;
        const Store::StoreItem& item = *sorted[i];
        const Store::CatalogItem* catalogue = store->GetCatalogItem(item.ItemId());
        // Adds up all currencies of the bundle: 100 of one and 20 of another show as 120.
        float quantity = 0;
        for (const auto& [currency, amount] : catalogue->PlatformData.BundledVirtualCurrencies)
            quantity += float(amount);
        // The price comes from the store's item, not the catalogue's; BuyItem checks the balance
        // against the same one.
        cell->Setup(item.ItemId(), Menu::Format(ItemCostStringId, {float(item.Price(CurrencyId))}), quantity,
                    StoreItemState::Default);
    }
}

void StoreController::OnBeforeTransitionIn() {
    StoreView* view = TypedView();
    if (!view) return;
    // Widgets are reset before SetupPasses fills them, so that the reset cannot wipe the new
    // values.
    for (const StoreView::PassItem& pass : view->_passItems) {
        if (pass.StoreItem) pass.StoreItem->ResetWidget();
        if (pass.ExpandableWidget) pass.ExpandableWidget->Setup();
    }
    SetupPasses();
    SetupStoreItems();
    MenuStrings::LocaliseView(view);
    // Asked for only while the store is unknown. The screen opens at once with hidden cells, and
    // the answer fills them in; if none comes, the next visit asks again.
    if (Store* store = Menu::Store(Application()); store && !store->HasStore(StoreId)) {
        std::shared_ptr<bool> alive = mAlive;
        store->RefreshStore(StoreId, [this, alive](bool) {
            // The answer may arrive while the screen is still coming in, so gaining focus counts
            // too. If the screen has lost focus, the next visit draws the items.
            if (!*alive || !HasOrGainingFocus()) return;
            SetupStoreItems();
            MenuStrings::LocaliseView(View());
        });
    }
}

void StoreController::OnTransitionInComplete() {
    StoreView* view = TypedView();
    if (!view) return;
    if (PlayerData* player = Menu::Player(Application())) {
        player->Subscribe(this);
        mSubscribed = player;
    }
    mPurchaseListener = view->OnPurchaseItem.Add([this](const std::string& id) { OnPurchaseItem(id); });
    // Marks mPurchaseListener as a real id; its initial value must not be used to remove a
    // listener.
    mListening = true;
}

// Also runs correctly when OnTransitionInComplete never got to subscribe or listen: both parts are
// tested before they are undone.
void StoreController::OnBeforeTransitionOut() {
    if (mSubscribed) mSubscribed->Unsubscribe(this);
    mSubscribed = nullptr;
    if (StoreView* view = TypedView(); view && mListening) view->OnPurchaseItem.Remove(mPurchaseListener);
    mListening = false;
}

void StoreController::OnDatabaseRefresh(Vantle::Database&) {
    // Only the passes depend on the player data; SetupStoreItems reads nothing from it.
    SetupPasses();
    MenuStrings::LocaliseView(View());
}

// Takes a press on any pass or item and opens the matching dialog. Without focus it does nothing,
// so presses made while a dialog is up are dropped.
void StoreController::OnPurchaseItem(const std::string& itemId) {
    if (!HasFocus()) return;
    PlayerData* player = Menu::Player(Application());
    // A Basic holder who picks Premium is dealt with entirely here, because the general pass
    // branch below would answer with the notice instead of the upgrade.
    if (player && player->VIPLevel == VIPLevels::Basic && itemId == Globals::VIP_Bundle_Premium_ItemId) {
        TitleData* title = Menu::Title(Application());
        std::optional<VIPUpgradeOffer> offer = title ? VIPUpgradeOffer::Find(*player, *title) : std::nullopt;
        // The offer is tested first because CanPay shows an error when it fails; without an offer
        // the press has no effect.
        if (offer && CanPay(Globals::CurrencyId_Premium, offer->Cost))
            Transition(_upgradeVIPConfirmDialogTransition);
        return;
    }
    if (itemId == Globals::VIP_Basic_ItemId || itemId == Globals::VIP_Bundle_Premium_ItemId) {
        if (_passNoticeTransition.ToController) Transition(_passNoticeTransition);
        return;
    }
    PurchaseItemConfirmDialogController* dialog =
        _purchaseItemConfirmDialogTransition.TypedToController.TryGet();
    if (!dialog) return;
    // The dialog reads these as it comes in, so they must be set before the transition.
    dialog->ItemId = itemId;
    dialog->StoreId = StoreId;
    dialog->CurrencyId = CurrencyId;
    // Kept here as well because the dialog clears its own ids once it has gone, and
    // OnFocusRegained still needs to know what was agreed to.
    mPendingItemId = itemId;
    Transition(_purchaseItemConfirmDialogTransition);
}

// Acts on the answer to whichever question was just closed. Any other return of focus buys
// nothing.
void StoreController::OnFocusRegained(const std::string& focusTag) {
    if (Confirmed(_upgradeVIPConfirmDialogTransition, focusTag)) {
        UpgradeVIP();
    } else if (Confirmed(_purchaseItemConfirmDialogTransition, focusTag) && !mPendingItemId.empty()) {
        BuyItem(mPendingItemId);
    }
    // Cleared after every return, yes or no, so an old item cannot be bought by a later answer. It
    // must follow BuyItem, which receives a reference to this very string.
    mPendingItemId.clear();
}

void StoreController::SetInteractable(bool interactable) {
    if (Vantle::UIView* view = View()) view->SetInteractable(interactable);
}

// Not a silent test: each refusal opens the error overlay. At a price of 50, a balance of 50
// passes and 49 fails; a missing player is refused with the same text.
bool StoreController::CanPay(const std::string& currencyId, int price) {
    PlayerData* player = Menu::Player(Application());
    if (player && player->GetCurrencyBalance(currencyId) >= price) return true;
    ShowError(PurchaseInsufficientFundsStringId);
    return false;
}

void StoreController::ShowError(const std::string& stringId) {
    GenericErrorOverlayController* overlay = _genericErrorOverlayController.TryGet();
    if (!overlay || !ScreenManager()) return;
    // One error at a time: a second press does not stack another.
    if (overlay->State() != Vantle::UIOverlayController::ViewState::Hidden) return;
    overlay->ErrorStringId = stringId;
    // Emptied so that no text from an earlier use of the overlay stands beside the new id.
    overlay->ErrorString.clear();
    Menu::ShowOverlay(ScreenManager(), overlay);
}

void StoreController::UpgradeVIP() {
    PlayerData* player = Menu::Player(Application());
    TitleData* title = Menu::Title(Application());
    if (!player || !title) return;
    // The price grows no larger while the question is up, but the balance may have dropped.
    std::optional<VIPUpgradeOffer> offer = VIPUpgradeOffer::Find(*player, *title);
    if (!offer || !CanPay(Globals::CurrencyId_Premium, offer->Cost)) return;
    // Comes after the checks, so an early return cannot leave the screen locked.
    SetInteractable(false);
    std::shared_ptr<bool> alive = mAlive;
    player->UpgradeVIP([this, alive](std::optional<BoolResult> result) {
        if (!*alive) return;
        PlayerData* player = Menu::Player(Application());
        // No answer, an invalid one and a player who has gone meanwhile all end the same way:
        // unlocked, with the general purchase error.
        if (!result || !result->IsValid || !player) {
            SetInteractable(true);
            ShowError(PurchaseErrorStringId);
            return;
        }
        // An upgrade changes both the balance and the pass, so both are fetched again. The view
        // stays locked until that is done.
        player->Refresh(std::vector<std::string>{Globals::PlayerDataKey_Currency, Globals::PlayerDataKey_VIP},
                        [this, alive](bool) {
                            if (!*alive) return;
                            Vantle::IApplication* application = Application();
                            // The resolver is told after the refresh has answered, not before. A
                            // missing application, or an object of another type, gives null here
                            // and the call is skipped.
                            if (auto* resolver =
                                    application ? dynamic_cast<DatabaseResolver*>(
                                                      application->GetObject(DatabaseResolver::ObjectKey))
                                                : nullptr)
                                resolver->VIPStatusChanged();
                            SetInteractable(true);
                        });
    });
}

// Looks the item up again by id, since the question was open in between. An item the store no
// longer has ends quietly, while too low a balance shows the error.
void StoreController::BuyItem(const std::string& itemId) {
    Store* store = Menu::Store(Application());
    const Store::StoreItem* item = store ? store->GetStoreItem(StoreId, itemId) : nullptr;
    if (!item || !CanPay(CurrencyId, int(item->Price(CurrencyId)))) return;
    SetInteractable(false);
    ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet();
    if (overlay && ScreenManager()) Menu::ShowOverlay(ScreenManager(), overlay);
    std::shared_ptr<bool> alive = mAlive;
    // The store id goes along so that the sale is made in the store whose price was shown and
    // checked.
    store->PurchaseItem(itemId, CurrencyId, StoreId,
                        [this, alive, overlay](Store::PurchaseResult result, const Store::PurchasePayload&) {
                            if (!*alive) return;
                            if (result != Store::PurchaseResult::Success) {
                                SetInteractable(true);
                                // The waiting overlay itself carries the error, so ShowError is
                                // not called here.
                                if (overlay) overlay->Resolve(MenuStrings::Error(PurchaseErrorStringId));
                                return;
                            }
                            // Called after the refresh whether or not it worked, because the
                            // purchase itself is complete. The screen stays open for another one.
                            auto finished = [this, alive, overlay](bool) {
                                if (!*alive) return;
                                if (overlay) overlay->Resolve(std::nullopt);
                                PostEvent(PurchaseCurrencyEvent{CurrencyId});
                                SetInteractable(true);
                            };
                            // Without a player there is nothing to refresh, but `finished` must
                            // still run to resolve the overlay and unlock the view.
                            if (PlayerData* player = Menu::Player(Application()))
                                player->Refresh(std::vector<std::string>{Globals::PlayerDataKey_Currency},
                                                finished);
                            else
                                finished(false);
                        });
}

void StoreController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    DeclareScreen(
        *this, needs,
        {&_upgradeVIPConfirmDialogTransition, &_purchaseItemConfirmDialogTransition, &_passNoticeTransition},
        {&PurchaseErrorStringId, &PurchaseInsufficientFundsStringId, &UpgradeCurrencyCostStringId,
         &DaysRemainingStringId, &PassDetailsStringId, &PassActiveStringId, &PassIncludedStringId,
         &ItemCostStringId});
}

// Of the string fields only these three are registered; the other string ids keep their defaults
// from the header unless code changes them.
void StoreController::Describe(Engine::FieldTable<StoreController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<StoreView>>();
    fields.Add("_upgradeVIPConfirmDialogTransition", &StoreController::_upgradeVIPConfirmDialogTransition);
    fields.Add("_purchaseItemConfirmDialogTransition",
               &StoreController::_purchaseItemConfirmDialogTransition);
    fields.Add("_passNoticeTransition", &StoreController::_passNoticeTransition);
    fields.Add("_genericErrorOverlayController", &StoreController::_genericErrorOverlayController);
    fields.Add("_connectivityErrorOverlayController", &StoreController::_connectivityErrorOverlayController);
    fields.Add("StoreId", &StoreController::StoreId);
    fields.Add("CurrencyId", &StoreController::CurrencyId);
    fields.Add("ItemCostStringId", &StoreController::ItemCostStringId);
}

} // namespace Tandor
