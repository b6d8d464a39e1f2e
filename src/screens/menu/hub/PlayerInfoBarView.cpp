/*
 * Registers the view's widget handles with the field table, each under its member's own name, so
 * that the controller can work through them.
 */
#include "screens/menu/hub/PlayerInfoBarView.h"

#include "screens/race/sync/DataSyncWidget.h"

namespace Tandor {

// The state name strings are not in the table. The controller's Fill tests each handle before
// using it, so a widget left unset is skipped and the others are still filled.
void PlayerInfoBarView::Describe(Engine::FieldTable<PlayerInfoBarView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("BackButton", &PlayerInfoBarView::BackButton);
    fields.Add("ProfileButton", &PlayerInfoBarView::ProfileButton);
    fields.Add("OptionsButton", &PlayerInfoBarView::OptionsButton);
    fields.Add("StoreButton", &PlayerInfoBarView::StoreButton);
    fields.Add("HomeButton", &PlayerInfoBarView::HomeButton);
    fields.Add("DailyMissionsButton", &PlayerInfoBarView::DailyMissionsButton);
    fields.Add("TicketsCurrencyButton", &PlayerInfoBarView::TicketsCurrencyButton);
    fields.Add("PremiumCurrencyButton", &PlayerInfoBarView::PremiumCurrencyButton);
    fields.Add("SyncWidget", &PlayerInfoBarView::SyncWidget);
    fields.Add("_missionsNotifyTag", &PlayerInfoBarView::_missionsNotifyTag);
    fields.Add("_playerLevelSlider", &PlayerInfoBarView::_playerLevelSlider);
    fields.Add("_levelText", &PlayerInfoBarView::_levelText);
    fields.Add("_levelCounter", &PlayerInfoBarView::_levelCounter);
    fields.Add("_currencyText", &PlayerInfoBarView::_currencyText);
    fields.Add("_currencyCounter", &PlayerInfoBarView::_currencyCounter);
    fields.Add("_trackCurrencyText", &PlayerInfoBarView::_trackCurrencyText);
    fields.Add("_trackCurrencyCounter", &PlayerInfoBarView::_trackCurrencyCounter);
    fields.Add("_ticketsText", &PlayerInfoBarView::_ticketsText);
    // The key repeats the member name exactly: this counter is singular, while the text it belongs
    // with is _ticketsText.
    fields.Add("_ticketCounter", &PlayerInfoBarView::_ticketCounter);
}

} // namespace Tandor
