/*
 * Writes the upgrade price and the pass's end into the dialog, before it comes in and again on
 * each database refresh while it is subscribed. The subscription starts once the transition in is
 * complete and ends before the transition out, with the destructor covering a dialog destroyed in
 * between.
 */
#include "screens/menu/store/VIPUpgradeConfirmDialogController.h"

#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/store/VIPUpgradeOffer.h"

namespace Tandor {

VIPUpgradeConfirmDialogController::~VIPUpgradeConfirmDialogController() {
    if (mSubscribed) mSubscribed->Unsubscribe(this);
}

void VIPUpgradeConfirmDialogController::Setup() {
    PurchaseItemDialogView* view = TypedView();
    PlayerData* player = Menu::Player(Application());
    TitleData* title = Menu::Title(Application());
    if (!view || !player || !title) return;
    std::optional<VIPUpgradeOffer> offer = VIPUpgradeOffer::Find(*player, *title);
    // If the offer lapses while the dialog is up, the texts keep their last values.
    if (!offer) return;
    if (view->CostText) view->CostText->SetParameter(float(offer->Cost), 0);
    if (view->TimerText) view->TimerText->SetTargetDateTimeUTC(offer->Expiration);
    MenuStrings::LocaliseView(view);
}

void VIPUpgradeConfirmDialogController::OnBeforeTransitionIn() {
    Setup();
    ConfirmDialogControllerBase<PurchaseItemDialogView>::OnBeforeTransitionIn();
}

void VIPUpgradeConfirmDialogController::OnTransitionInComplete() {
    ConfirmDialogControllerBase<PurchaseItemDialogView>::OnTransitionInComplete();
    if (PlayerData* player = Menu::Player(Application())) {
        player->Subscribe(this);
        // Remembering the object subscribed to means that leaving needs no second lookup of the
        // player data.
        mSubscribed = player;
    }
}

void VIPUpgradeConfirmDialogController::OnBeforeTransitionOut() {
    if (mSubscribed) mSubscribed->Unsubscribe(this);
    // Cleared so that the destructor does not unsubscribe again.
    mSubscribed = nullptr;
    ConfirmDialogControllerBase<PurchaseItemDialogView>::OnBeforeTransitionOut();
}

} // namespace Tandor
