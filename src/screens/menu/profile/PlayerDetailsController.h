/// The details page of a driver's profile: name, driver-level strip, average skill rating, medal
/// counts, rank among all drivers and the rating that rank earns, and a report button for others.
#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIView.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/title/LeaderboardResult.h"
#include "screens/menu/account/ReportUserDialogController.h"

#include <array>
#include <optional>
#include <string>

namespace Engine {
class Button;
}

namespace Tandor {

class DriverWidget;
class LocalisedText;
class PlayablesButton;
class TitleData;

class PlayerDetailsView : public Vantle::UIView {
public:
    static constexpr const char* RatingStringId = "NUMBER_X";
    static constexpr const char* RankXYStringId = "NUMBER_RANK_X_Y";
    static constexpr const char* NAStringId = "NOT_AVAILABLE_SHORT";

    Engine::Handle<PlayablesButton> SkillRatingButton;
    Engine::Handle<Engine::Button> ReportButton;
    Engine::Handle<DriverWidget> _driverWidget;
    Engine::Handle<LocalisedText> _driverName, _leagueRank, _leagueRating, _skillRating;
    Engine::Handle<LocalisedText> _medalsBronze, _medalsSilver, _medalsGold;

    /// `driverName` is shown as given; `medalTally` bronze, silver, gold.
    void Setup(const std::string& driverName, float averageSkillRating, const std::array<int, 3>& medalTally,
               int maxMedals, bool showReport);
    void SetupPlayerRank(int currentRank, int maximumRank, float leagueRating);
    void SetupDriverWidget(const TitleData& title, int driverLevel, int driverPoints, int pointsToNextLevel,
                           int pointsPerLevel);

    static void Describe(Engine::FieldTable<PlayerDetailsView>& fields);
};

class PlayerDetailsController : public Vantle::UIViewControllerOf<PlayerDetailsView>,
                                public Vantle::IContentNeeds {
public:
    /// Posted by the skill-rating button: turn to the medals page.
    struct ShowMedalsEvent {
        bool ShowSkillRating = true;
    };

    explicit PlayerDetailsController(std::string name = {});
    ~PlayerDetailsController() override;

    ReportUserDialogTransition _reportUserTransition;
    std::optional<LeaderboardResult> LeaderboardResult_; ///< The driver shown; none is the player.
    Engine::TaskHandle mSyncRankCoroutine;

    void DisplayLocalPlayer();
    void DisplayLeaderboardPlayer(const LeaderboardResult& result);
    void SetupDriverLevel(const TitleData& titleData, int level, int points);
    void StartPlayerRankSync(const std::string& benchmarkPlayerId, const std::string& playerId,
                             int currentRank);
    void SendShowSkillRatingEvent();
    void ShowReportUserDialog();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<PlayerDetailsController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    Engine::Task SyncRank(std::string benchmarkPlayerId, std::string playerId, int currentRank);
    Engine::Event<>::ListenerId mSkillLink = 0, mReportLink = 0;
};

} // namespace Tandor
