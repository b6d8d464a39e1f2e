/*
 * Fills the hub from the player and title data and keeps it current while it is open. Before the
 * way in it sets up the view, localises it and starts the rank lookup; once in, it listens to the
 * buttons and subscribes to the player data. Leaving undoes both and clears the visit flag, so
 * that late leaderboard answers are dropped. Missing data or services skip the step that needs
 * them.
 */
#include "screens/menu/hub/HubController.h"

#include "backend/PlayFabLeaderboardManager.h"
#include "backend/PlayFabPlayerSession.h"
#include "gamedata/Globals.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/missions/TutorialScreen.h"

namespace Tandor {

HubController::HubController(std::string name) : Vantle::UIViewControllerOf<HubView>(std::move(name)) {
    _backHandler = BackHandlerType::Code;
}

// Leaderboard answers may still be on their way and hold a plain `this`. Clearing the flag they
// share makes them stop before they touch the controller.
HubController::~HubController() {
    *mVisit = false;
    if (mSubscribed) mSubscribed->Unsubscribe(this);
}

// Ranks 12 and 500 give 12 of 500; ranks 600 and 500 give 600 of 600, so the rank never exceeds
// the maximum. An unknown -1 gives nothing.
std::optional<std::pair<int, int>> HubController::RankAndMaximum(const Ranks& ranks) {
    if (ranks.Player <= 0 || ranks.Benchmark <= 0) return std::nullopt;
    return std::make_pair(ranks.Player, std::max(ranks.Player, ranks.Benchmark));
}

void HubController::Fill() {
    HubView* view = TypedView();
    PlayerData* player = Menu::Player(Application());
    TitleData* title = Menu::Title(Application());
    if (!view || !player || !title) return;
    // With 1000 points needed for the next level and 850 earned, 150 are left.
    int next = title->PointsForLevel(player->Level + 1) - player->Points;
    const int levels = std::max(0, title->Parameters.MaxDisplayedLevel);
    view->Setup(title->TierRewardLevels, player->Points, next, title->Parameters.XPPerLevel, player->Level,
                levels);
    // The count and the view's setup come before the data provider, because the cells are filled
    // from both.
    mCellCount = levels;
    if (view->ScrollRect) view->ScrollRect->SetDataProvider(this);
}

void HubController::CellChanged(Engine::RectTransform& cellTransform, int cellIndex) {
    if (OrphanedOrLosingFocus()) return;
    if (const HubView* view = TypedView()) view->SetupCell(cellTransform, cellIndex);
}

void HubController::RefreshButtonStates() {
    HubView* view = TypedView();
    if (!view) return;
    // Without a handler the race button cannot be pressed, while the leaderboard button only
    // changes to its locked state.
    if (view->RaceButton) view->RaceButton->SetInteractable(bool(RaceButtonHandler));
    if (view->LeaderboardButton)
        view->LeaderboardButton->SetActiveState(LeaderboardButtonHandler ? view->DefaultState
                                                                         : view->LockState);
}

void HubController::StartRankTask() {
    *mVisit = false;
    // A new flag, not the old one set again: answers of an earlier visit keep the old one, which
    // stays false.
    mVisit = std::make_shared<bool>(true);
    Vantle::PlayFabLeaderboardManager* boards = Menu::Leaderboards(Application());
    TitleData* title = Menu::Title(Application());
    if (!boards || !title) return;
    auto ranks = std::make_shared<Ranks>();
    auto answers = std::make_shared<int>(0);
    std::shared_ptr<bool> visit = mVisit;
    auto done = [this, ranks, answers, visit] {
        // Whichever answer comes second does the work. The flag is tested before any member is
        // used, since the controller may be gone by then.
        if (++*answers < 2 || !*visit || !HasOrGainingFocus()) return;
        HubView* view = TypedView();
        TitleData* title = Menu::Title(Application());
        std::optional<std::pair<int, int>> shown = RankAndMaximum(*ranks);
        if (!view || !title || !shown) return;
        view->ShowRank(title->CalculateLeagueRating(shown->first, shown->second), shown->first,
                       shown->second);
        MenuStrings::LocaliseView(view);
    };
    boards->GetLeaderboardAroundPlayer(Globals::Statistic_XP, {}, 1, -1,
                                       [ranks, done](const Vantle::PlayFabLeaderboardManager::Rows* rows) {
                                           // A failed or empty answer leaves the rank at -1 but
                                           // still counts as an answer. PlayFab counts positions
                                           // from 0, so position 0 becomes rank 1.
                                           if (rows && !rows->empty())
                                               ranks->Player = rows->front().Position + 1;
                                           done();
                                       });
    // With no benchmark to ask for, its answer is counted at once; its rank stays -1, so the view
    // keeps showing that no rank is available.
    if (title->Parameters.BenchmarkId.empty()) {
        done();
        return;
    }
    boards->GetLeaderboardAroundPlayer(Globals::Statistic_XP, title->Parameters.BenchmarkId, 1, -1,
                                       [ranks, done](const Vantle::PlayFabLeaderboardManager::Rows* rows) {
                                           if (rows && !rows->empty())
                                               ranks->Benchmark = rows->front().Position;
                                           done();
                                       });
}

// The rank lookup comes last: filling resets the rank texts, and would wipe out a rank that had
// already arrived.
void HubController::OnBeforeTransitionIn() {
    Fill();
    MenuStrings::LocaliseView(View());
    RefreshButtonStates();
    StartRankTask();
}

void HubController::OnTransitionInComplete() {
    HubView* view = TypedView();
    if (!view) return;
    PlayerData* player = Menu::Player(Application());
    if (player && TutorialPending(_driverPointsTutorialTransition.ToController.TryGet(), *player))
        Transition(_driverPointsTutorialTransition);
    mButtons.Listen(view->InfoButton, [this] { OnInfoButtonPressed(); });
    mButtons.Listen(view->RaceButton, [this] {
        if (RaceButtonHandler) RaceButtonHandler();
    });
    mButtons.Listen(view->LeaderboardButton, [this] {
        if (LeaderboardButtonHandler) LeaderboardButtonHandler();
    });
    // Repeated because the handlers may have been set or cleared during the way in.
    RefreshButtonStates();
    if (player) {
        player->Subscribe(this);
        // Remembers the object subscribed to, so that leaving unsubscribes from that one without
        // looking the player up again.
        mSubscribed = player;
    }
}

void HubController::OnBeforeTransitionOut() {
    mButtons.Clear();
    *mVisit = false;
    if (mSubscribed) mSubscribed->Unsubscribe(this);
    mSubscribed = nullptr;
}

void HubController::OnDatabaseRefresh(Vantle::Database&) {
    HubView* view = TypedView();
    PlayerData* player = Menu::Player(Application());
    TitleData* title = Menu::Title(Application());
    if (!view || !player || !title) return;
    // The view's level and fill must be updated before the visible cells are refreshed, since each
    // cell is drawn from them.
    view->UpdateLevel(player->Points, title->PointsForLevel(player->Level + 1) - player->Points,
                      title->Parameters.XPPerLevel, player->Level);
    if (view->ScrollRect && view->ScrollRect->Loaded()) view->ScrollRect->RefreshVisibleCells();
    MenuStrings::LocaliseView(view);
}

// Without a quit transition set, the back key does nothing here.
void HubController::HandleTransitionBack() {
    if (_quitTransition.ToController) Transition(OverEverything(_quitTransition, *this));
}

void HubController::Describe(Engine::FieldTable<HubController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<HubView>>();
    fields.Add("_quitTransition", &HubController::_quitTransition);
    fields.Add("_driverPointsTutorialTransition", &HubController::_driverPointsTutorialTransition);
}

} // namespace Tandor
