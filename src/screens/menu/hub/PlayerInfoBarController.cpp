/*
 * Computes the bar's numbers and flags from the player, title and menu data, then writes them into
 * whichever widgets the view has. Entering the screen snaps the values into place and subscribes
 * to the player data and the ghost file service. After that a database refresh counts towards the
 * new values, while a sync status change redraws just the sync widget. Button listeners are added
 * once the transition in completes and removed when the transition out begins, which also drops
 * both subscriptions.
 */
#include "screens/menu/hub/PlayerInfoBarController.h"

#include "gamedata/Globals.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/sync/DataSyncWidget.h"
#include "screens/race/sync/SyncViewController.h"

#include <algorithm>

namespace Tandor {

// Covers a bar destroyed without a transition out. After OnBeforeTransitionOut both handles are
// empty, so nothing is unsubscribed twice.
PlayerInfoBarController::~PlayerInfoBarController() {
    if (mSubscribed) mSubscribed->Unsubscribe(this);
    if (Ghosts::GhostFileService* service = mGhostFileService.TryGet()) service->Unsubscribe(this);
}

PlayerInfoBarController::Values
PlayerInfoBarController::Compute(const PlayerData& player, const TitleData& title, const MenuState* menu) {
    Values values;
    values.Premium = player.GetCurrencyBalance(Globals::CurrencyId_Premium);
    values.Track = player.GetCurrencyBalance(Globals::CurrencyId_Track);
    // A player with no tickets entry keeps 0 for both the balance and the maximum.
    if (const PlayerData::Currency* tickets = player.GetCurrency(Globals::CurrencyId_Tickets)) {
        values.Tickets = tickets->Balance;
        values.TicketsMax = tickets->Max;
    }
    // Experience not yet shown on the race's progression line is not counted yet.
    int unseen = menu ? menu->UnseenXP : 0;
    // The level comes from the points already shown: 2800 points with 300 unseen give the level
    // for 2500. With nothing unseen, or no menu state, the stored level is used as it is.
    values.Level = unseen > 0 ? title.LevelForPoints(player.Points - unseen) : player.Level;
    // The floor of 1 keeps the next line from dividing by zero when XPPerLevel is not positive.
    float perLevel = float(std::max(1, title.Parameters.XPPerLevel));
    // The points still missing to the next level, as a share of one level. If the next level
    // starts at 3000 and a level takes 1000, then 2800 points with 300 unseen leave (300 + 3000 -
    // 2800) / 1000 = 0.5, so the bar is half full. A full level or more still to go clamps to an
    // empty bar.
    float remaining = float(unseen + title.PointsForLevel(values.Level + 1) - player.Points) / perLevel;
    values.Progress = 1.0f - std::clamp(remaining, 0.0f, 1.0f);
    // Both flags stay false until this tutorial is completed, so until then the missions button
    // shows its default state and the tag its disabled one.
    if (menu && player.HasCompletedTutorial(PlayerData::Tutorials::FTUE_DailyMissions)) {
        values.MissionNew = menu->AnyMissionNew();
        values.MissionClaimable = menu->AnyMissionClaimable();
    }
    values.VIPLevel = int(player.VIPLevel);
    return values;
}

void PlayerInfoBarController::Fill(bool snap) {
    PlayerInfoBarView* view = TypedView();
    PlayerData* player = Menu::Player(Application());
    TitleData* title = Menu::Title(Application());
    if (!view || !player || !title) return;
    Values values = Compute(*player, *title, Menu::Menus(Application()));
    // A snap writes the number to the text and the counter together. Otherwise only the counter
    // gets the new target, and the text is not overwritten ahead of it. Either handle may be
    // unset.
    auto put = [snap](const Engine::Handle<LocalisedText>& text, const Engine::Handle<CounterText>& counter,
                      int value) {
        if (snap && text) text->SetParameter(float(value), 0);
        if (counter) {
            if (snap)
                counter->SnapTo(float(value));
            else
                counter->CountTo(float(value));
        }
    };
    put(view->_levelText, view->_levelCounter, values.Level);
    put(view->_currencyText, view->_currencyCounter, values.Premium);
    put(view->_trackCurrencyText, view->_trackCurrencyCounter, values.Track);
    // The tickets text carries the maximum as its second number; the counter moves the first.
    if (view->_ticketsText) {
        if (snap)
            view->_ticketsText->SetParameters({float(values.Tickets), float(values.TicketsMax)});
        else
            view->_ticketsText->SetParameter(float(values.TicketsMax), 1);
    }
    // The empty text handle keeps put away from the tickets text, which was handled above because
    // it holds two numbers.
    put({}, view->_ticketCounter, values.Tickets);
    // Level 0 has the default look and 1 the standard one; every other value falls through to the
    // premium look.
    if (view->TicketsCurrencyButton)
        view->TicketsCurrencyButton->SetActiveState(values.VIPLevel == 0   ? view->DefaultAnimationState
                                                    : values.VIPLevel == 1 ? view->VIPStandardAnimationState
                                                                           : view->VIPPremiumAnimationState);
    if (view->_playerLevelSlider) view->_playerLevelSlider->SetValue(values.Progress, false);
    if (view->DailyMissionsButton)
        view->DailyMissionsButton->SetActiveState(values.MissionNew ? view->ActiveButtonState
                                                                    : view->DefaultButtonState);
    if (view->_missionsNotifyTag)
        view->_missionsNotifyTag->Play(values.MissionClaimable ? view->NotifyTagIdleAnimationState
                                                               : view->NotifyTagDisabledAnimationState);
}

void PlayerInfoBarController::SetButtonState(bool backButton) {
    PlayerInfoBarView* view = TypedView();
    if (!view || !view->BackButton) return;
    view->BackButton->SetActiveState(backButton ? view->DefaultButtonState : view->LockedButtonState);
    view->BackButton->SetInteractable(backButton);
}

void PlayerInfoBarController::OnDatabaseRefresh(Vantle::Database&) {
    Fill(false);
    RefreshSyncWidget();
}

void PlayerInfoBarController::OnSyncStatusChanged(Ghosts::GhostFileService&) {
    RefreshSyncWidget();
}

void PlayerInfoBarController::RefreshSyncWidget() {
    PlayerInfoBarView* view = TypedView();
    // Both arguments may be null, when there is no player or no ghost file service; the widget is
    // refreshed all the same.
    if (DataSyncWidget* widget = view ? view->SyncWidget.TryGet() : nullptr)
        widget->Refresh(Menu::Player(Application()), mGhostFileService.TryGet());
}

void PlayerInfoBarController::OnBeforeTransitionIn() {
    // A service already held is skipped, so it is not subscribed to twice. This must come before
    // RefreshSyncWidget, which passes on mGhostFileService.
    if (Ghosts::GhostFileService* service = FindGhostFileService(Application());
        service && service != mGhostFileService.TryGet()) {
        service->Subscribe(this);
        mGhostFileService = service;
    }
    Fill(true);
    RefreshSyncWidget();
    if (PlayerData* player = Menu::Player(Application())) {
        player->Subscribe(this);
        mSubscribed = player;
    }
    MenuStrings::LocaliseView(View());
}

void PlayerInfoBarController::Post(PlayerInfoBarEvent::Event event) {
    PostEvent(PlayerInfoBarEvent{event});
}

void PlayerInfoBarController::OnTransitionInComplete() {
    PlayerInfoBarView* view = TypedView();
    if (!view) return;
    mButtons.Listen(view->BackButton, [this] { OnBackButtonPressed(); });
    mButtons.Listen(view->ProfileButton, [this] { OnProfileButtonPressed(); });
    mButtons.Listen(view->OptionsButton, [this] { OnOptionsButtonPressed(); });
    mButtons.Listen(view->StoreButton, [this] { OnStoreButtonPressed(); });
    mButtons.Listen(view->HomeButton, [this] { OnHomeButtonPressed(); });
    mButtons.Listen(view->DailyMissionsButton, [this] { OnDailyMissionsButtonPressed(); });
    mButtons.Listen(view->TicketsCurrencyButton, [this] { OnTicketsCurrencyButtonPressed(); });
    // The premium currency is bought in the store.
    mButtons.Listen(view->PremiumCurrencyButton, [this] { OnStoreButtonPressed(); });
    // The icon is explained on the options' ghost-sync tab.
    if (DataSyncWidget* widget = view->SyncWidget.TryGet())
        mSyncListener = widget->ButtonHandler.Add([this] { PostEvent(ShowSyncWidgetEvent{}); });
}

void PlayerInfoBarController::OnBeforeTransitionOut() {
    mButtons.Clear();
    // A zero mSyncListener means no listener was added, as when the bar leaves before its
    // transition in completed.
    if (PlayerInfoBarView* view = TypedView(); view && view->SyncWidget && mSyncListener)
        view->SyncWidget->ButtonHandler.Remove(mSyncListener);
    mSyncListener = 0;
    if (mSubscribed) mSubscribed->Unsubscribe(this);
    mSubscribed = nullptr;
    if (Ghosts::GhostFileService* service = mGhostFileService.TryGet()) service->Unsubscribe(this);
    // Emptying the handle makes the next OnBeforeTransitionIn see the service as new and subscribe
    // again.
    mGhostFileService = {};
}

void PlayerInfoBarController::Describe(Engine::FieldTable<PlayerInfoBarController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<PlayerInfoBarView>>();
}

} // namespace Tandor
