/*
 * Shows one driver's details, either the local player's or those of a leaderboard row. On entry
 * the controller fills the view with what is at hand, then starts a task for the league rank,
 * which may need answers from the leaderboard service. Until SetupPlayerRank runs, the two league
 * texts keep their placeholder, and they keep it for good when no valid rank comes back. Leaving
 * stops the task and disconnects the buttons.
 */
#include "screens/menu/profile/PlayerDetailsController.h"

#include "backend/PlayFabLeaderboardManager.h"
#include "backend/PlayFabPlayerProfile.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/Button.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/race/DriverWidget.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

#include <algorithm>

namespace Tandor {

void PlayerDetailsView::Setup(const std::string& driverName, float averageSkillRating,
                              const std::array<int, 3>& medalTally, int maxMedals, bool showReport) {
    if (_driverName) MenuStrings::ShowReady(_driverName.TryGet(), driverName);
    // Resets both league texts on every entry, so the rank of a driver shown earlier does not
    // remain while the new one is being fetched.
    for (LocalisedText* text : {_leagueRank.TryGet(), _leagueRating.TryGet()})
        if (text) text->SetStringId(NAStringId);
    if (_skillRating) {
        _skillRating->SetStringId(RatingStringId);
        // Zero and negative ratings are both shown as 0.
        _skillRating->SetParameter(averageSkillRating > 0 ? averageSkillRating : 0.f, 0);
    }
    // Each count is of that colour or better: a gold medal is also a silver and a bronze one.
    const int bronze = medalTally[0] + medalTally[1] + medalTally[2], silver = medalTally[1] + medalTally[2];
    // The tally runs from bronze at index 0 to gold at index 2. A tally of 3, 2 and 1 shows 6
    // bronze, 3 silver and 1 gold.
    const std::pair<LocalisedText*, int> counts[] = {{_medalsBronze.TryGet(), bronze},
                                                     {_medalsSilver.TryGet(), silver},
                                                     {_medalsGold.TryGet(), medalTally[2]}};
    for (auto [text, count] : counts)
        if (text) text->SetParameters({float(count), float(maxMedals)});
    if (ReportButton) ReportButton->GetSceneObject().SetActive(showReport);
}

// Replaces the placeholders set by Setup, so it must run after it. The string id is set again
// because the text still has that of the placeholder.
void PlayerDetailsView::SetupPlayerRank(int currentRank, int maximumRank, float leagueRating) {
    if (_leagueRating) {
        _leagueRating->SetStringId(RatingStringId);
        _leagueRating->SetParameter(leagueRating, 0);
    }
    if (_leagueRank) {
        _leagueRank->SetStringId(RankXYStringId);
        _leagueRank->SetParameters({float(currentRank), float(maximumRank)});
    }
}

void PlayerDetailsView::SetupDriverWidget(const TitleData& title, int driverLevel, int driverPoints,
                                          int pointsToNextLevel, int pointsPerLevel) {
    if (!_driverWidget) return;
    // Copies the title's rewards into the widget's own reward type, under the same level keys.
    std::map<int, DriverTierReward> rewards;
    for (const auto& [level, reward] : title.TierRewardLevels) {
        DriverTierReward& out = rewards[level];
        out.TierIndex = reward.TierIndex;
        out.LocalisedText = reward.LocalisedText;
    }
    _driverWidget->Setup(rewards, driverLevel, driverPoints, pointsToNextLevel, pointsPerLevel);
}

void PlayerDetailsView::Describe(Engine::FieldTable<PlayerDetailsView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("SkillRatingButton", &PlayerDetailsView::SkillRatingButton);
    fields.Add("ReportButton", &PlayerDetailsView::ReportButton);
    fields.Add("_driverWidget", &PlayerDetailsView::_driverWidget);
    fields.Add("_driverName", &PlayerDetailsView::_driverName);
    fields.Add("_leagueRank", &PlayerDetailsView::_leagueRank);
    fields.Add("_leagueRating", &PlayerDetailsView::_leagueRating);
    fields.Add("_skillRating", &PlayerDetailsView::_skillRating);
    fields.Add("_medalsBronze", &PlayerDetailsView::_medalsBronze);
    fields.Add("_medalsSilver", &PlayerDetailsView::_medalsSilver);
    fields.Add("_medalsGold", &PlayerDetailsView::_medalsGold);
}

PlayerDetailsController::PlayerDetailsController(std::string name)
    : Vantle::UIViewControllerOf<PlayerDetailsView>(std::move(name)) {}

PlayerDetailsController::~PlayerDetailsController() = default;

void PlayerDetailsController::OnBeforeTransitionIn() {
    // A leaderboard row set before entry takes precedence; without one the local player is shown.
    if (LeaderboardResult_)
        DisplayLeaderboardPlayer(*LeaderboardResult_);
    else
        DisplayLocalPlayer();
    MenuStrings::LocaliseView(TypedView());
}

void PlayerDetailsController::DisplayLocalPlayer() {
    PlayerDetailsView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!view || !data.Player || !data.Title) return;
    view->Setup(Menu::PlayerName(data.Profile), data.Player->AverageSkillRating, data.Player->MedalTally,
                data.Title->TotalTracks(), false);
    SetupDriverLevel(*data.Title, data.Player->Level, data.Player->Points);
    // -1 tells SyncRank that the rank is not known and must be asked for. Without a profile the
    // player id is empty.
    StartPlayerRankSync(data.Title->Parameters.BenchmarkId, data.Profile ? data.Profile->Id() : std::string(),
                        -1);
}

void PlayerDetailsController::DisplayLeaderboardPlayer(const LeaderboardResult& result) {
    PlayerDetailsView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!view || !data.Title) return;
    // Works on a copy, because ProcessResults changes the row and the caller's is const.
    Tandor::LeaderboardResult row = result;
    if (!row.Processed) row.ProcessResults(*data.Title);
    const int level = data.Title->LevelForPoints(row.StatValue());
    // The report button is hidden on the player's own row. Without a profile no row counts as the
    // player's own.
    const bool own = data.Profile && row.Id() == data.Profile->Id();
    view->Setup(row.DisplayNameSafe, row.AverageSkillRating, row.MedalTally, data.Title->TotalTracks(), !own);
    SetupDriverLevel(*data.Title, level, result.StatValue());
    // Row positions start at 0 and ranks at 1, so the row at position 11 is passed as rank 12.
    StartPlayerRankSync(data.Title->Parameters.BenchmarkId, result.Id(), result.Position() + 1);
}

void PlayerDetailsController::SetupDriverLevel(const TitleData& titleData, int level, int points) {
    // The third value is what is still missing to the next level: if that level starts at 5000
    // points, a driver with 4200 needs 800 more.
    if (PlayerDetailsView* view = TypedView())
        view->SetupDriverWidget(titleData, level, points, titleData.PointsForLevel(level + 1) - points,
                                titleData.Parameters.XPPerLevel);
}

void PlayerDetailsController::StartPlayerRankSync(const std::string& benchmarkPlayerId,
                                                  const std::string& playerId, int currentRank) {
    PlayerDetailsView* view = TypedView();
    if (!view) return;
    // A previous task could still be waiting and would later write another driver's rank into the
    // view.
    if (mSyncRankCoroutine.IsRunning()) view->StopTask(mSyncRankCoroutine);
    mSyncRankCoroutine = view->StartTask(SyncRank(benchmarkPlayerId, playerId, currentRank));
}

namespace {

using Rows = Vantle::PlayFabLeaderboardManager::Rows;

/// The rank of a one-row answer: −2 until it arrives, −1 when it is empty or failed.
struct RankSlot {
    // Starts as not yet arrived; Both waits for this value to change in the two slots.
    int Position = -2;
};

// Made outside the coroutine so that the callback owns its copy of the slot.
Vantle::PlayFabLeaderboardManager::Callback Into(const std::shared_ptr<RankSlot>& slot) {
    // Null and empty answers both become -1, which ends the wait just as a real position does.
    return
        [slot](const Rows* rows) { slot->Position = rows && !rows->empty() ? rows->front().Position : -1; };
}
std::function<bool()> Both(const std::shared_ptr<RankSlot>& a, const std::shared_ptr<RankSlot>& b) {
    // A failed answer counts as arrived, so one missing rank cannot hold the task by itself.
    return [a, b] { return a->Position != -2 && b->Position != -2; };
}

} // namespace

// Takes the ids by value, since the coroutine goes on after the caller's strings may have gone.
Engine::Task PlayerDetailsController::SyncRank(std::string benchmarkPlayerId, std::string playerId,
                                               int currentRank) {
    // The slots are shared with the callbacks, so an answer that comes after the task was stopped
    // still has a valid place to write to.
    auto player = std::make_shared<RankSlot>(), benchmark = std::make_shared<RankSlot>();
    Vantle::PlayFabLeaderboardManager* boards = MenuData::Find(Application()).Leaderboards;
    // A known rank fills its slot at once, turned back into a position, and saves a request.
    if (currentRank != -1)
        player->Position = currentRank - 1;
    else if (boards)
        boards->GetLeaderboardAroundPlayer(Globals::Statistic_XP, playerId, 1, -1, Into(player));
    else
        player->Position = -1;
    // Without a service or a benchmark id the slot is set to -1 at once; left at -2 it would keep
    // the wait from ending.
    if (boards && !benchmarkPlayerId.empty())
        boards->GetLeaderboardAroundPlayer(Globals::Statistic_XP, benchmarkPlayerId, 1, -1, Into(benchmark));
    else
        benchmark->Position = -1;
    co_await Engine::WaitUntil(Both(player, benchmark));
    // Turns the position into a rank from 1, keeping -1 for a failure: position 0 gives rank 1.
    const int rank = player->Position >= 0 ? player->Position + 1 : -1;
    // The benchmark's position counts the drivers above it, the size of the league.
    const int benchmarkRank = benchmark->Position;
    // The screen may have lost focus during the wait. Also ends here when either answer failed or
    // the benchmark is at position 0, leaving the placeholders in place.
    if (!HasOrGainingFocus() || rank <= 0 || benchmarkRank <= 0) co_return;
    // Keeps the rank within the league when the driver stands below the benchmark: rank 600 with a
    // benchmark of 500 shows 600 of 600, rank 12 shows 12 of 500.
    const int maximum = std::max(rank, benchmarkRank);
    // Title and view are looked up after the wait, not carried across it, since either may have
    // gone meanwhile.
    TitleData* title = MenuData::Find(Application()).Title;
    PlayerDetailsView* view = TypedView();
    if (!title || !view) co_return;
    view->SetupPlayerRank(rank, maximum, title->CalculateLeagueRating(rank, maximum));
    // The entry's own localisation pass ran before these string ids were set, so the view needs
    // another.
    MenuStrings::LocaliseView(view);
}

void PlayerDetailsController::OnTransitionInComplete() {
    PlayerDetailsView* view = TypedView();
    if (!view) return;
    if (view->SkillRatingButton)
        mSkillLink = view->SkillRatingButton->Clicked.Add([this] { SendShowSkillRatingEvent(); });
    if (view->ReportButton) mReportLink = view->ReportButton->Clicked.Add([this] { ShowReportUserDialog(); });
}

void PlayerDetailsController::OnBeforeTransitionOut() {
    PlayerDetailsView* view = TypedView();
    if (!view) return;
    // Uses the ids stored in OnTransitionInComplete; without this, each return to the screen would
    // add one more listener to the button.
    if (view->SkillRatingButton) view->SkillRatingButton->Clicked.Remove(mSkillLink);
    if (view->ReportButton) view->ReportButton->Clicked.Remove(mReportLink);
    // The task was started on the view, so it is the view that stops it.
    if (mSyncRankCoroutine.IsRunning()) view->StopTask(mSyncRankCoroutine);
}

void PlayerDetailsController::SendShowSkillRatingEvent() {
    PostEvent(ShowMedalsEvent{true});
}

void PlayerDetailsController::ShowReportUserDialog() {
    // Only a leaderboard row can be reported; the local player's details have no row.
    if (!LeaderboardResult_) return;
    ReportUserDialogController* dialog = _reportUserTransition.TypedToController.TryGet();
    if (!dialog) return;
    // The dialog is filled before the transition starts, so it already knows whom the report is
    // about when it opens.
    dialog->ReportReason = ReportUserDialogController::ReportCategory::DriverName;
    dialog->ReporteeId = LeaderboardResult_->Id();
    dialog->ReportContext = LeaderboardResult_->DisplayName();
    Transition(_reportUserTransition);
}

void PlayerDetailsController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // Names the string ids that are set from code, besides the dialog that a report leads to.
    needs.Screen(Name)
        .String(PlayerDetailsView::RatingStringId)
        .String(PlayerDetailsView::RankXYStringId)
        .String(PlayerDetailsView::NAStringId);
    if (_reportUserTransition.ToController) needs.Transition(_reportUserTransition.ToController.Get().Name);
}

void PlayerDetailsController::Describe(Engine::FieldTable<PlayerDetailsController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<PlayerDetailsView>>();
    fields.Add("_reportUserTransition", &PlayerDetailsController::_reportUserTransition);
}

} // namespace Tandor
