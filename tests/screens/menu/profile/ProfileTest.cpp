// The profile as content writes it: another driver's details with their medal counts and a
// report button, the turn to the medals page showing ratings, and the way back out.
#include "../selection/MenuDataFixture.h"

#include "engine/ui/widgets/Button.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/profile/PlayerMedalsController.h"
#include "screens/menu/profile/PlayerProfileController.h"
#include "screens/menu/profile/RegionRatingWidget.h"
#include "screens/menu/selection/SkillRatingWidget.h"
#include "screens/menu/selection/TierRatingWidget.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {
namespace {

using namespace Vantle;
using namespace Vantle::Testing;
using namespace Tandor::Testing;

// Fixture with a small title of two regions, three tiers and ten tracks, all in place before the
// screen asset is loaded. Whose profile opens depends on LeaderboardResult: a test that fills it
// before Open sees that driver, and one that leaves it empty sees the signed-in player.
class ProfileScreen : public MenuDataWorld {
protected:
    void SetUp() override {
        MenuDataWorld::SetUp();
        TitleData& title = App_.Title;
        title.Regions["usa"].NameStringId = "REGION_USA";
        title.Regions["eu"].NameStringId = "REGION_USA";
        // Each row gives tier, region and track count. Track ids are built from the tier id and an
        // index, such as usa_easy_0, and the statistics in the tests must use the same ids.
        const std::tuple<const char*, const char*, int> tiers[] = {
            {"usa_easy", "usa", 4}, {"usa_medium", "usa", 4}, {"eu_easy", "eu", 2}};
        for (auto [id, region, count] : tiers) {
            title.Tiers[id].RegionId = region;
            for (int i = 0; i < count; ++i) {
                TitleData::Track& track = title.Tracks[fmt::format("{}_{}", id, i)];
                track.RegionId = region;
                track.TierId = id;
                // Bronze, silver and gold limits, from slowest to fastest: a time earns a medal by
                // being within its limit.
                track.MedalTimes = {50000, 45000, 40000};
                track.QualifyingTime = 60000;
            }
        }
        // This has to follow the loops, since it derives its data from the regions, tiers and
        // tracks they add.
        title.DeriveAfterRefresh();
        Screen = &Asset<PlayerProfileController>("screens/Profile");
        Start(&ScreenWorld::Screen("Menu"));
        Manager.Application = &App_;
        Frame();
    }
    void Open() {
        TopScreen()->Transition(UITransitionProperties::Push(nullptr, Screen, "profile"));
        Frame(30);
    }
    PlayerProfileController* Screen = nullptr;
};

// Statistics store the maximum value minus the time, so a faster lap scores higher. 39000 is
// within the gold limit of 40000, while 49000 and 48000 are within 50000 but miss silver at 45000.
// Each count includes better medals, giving bronze 3, silver 1 and gold 1.
TEST_F(ProfileScreen, AnotherDriversDetailsCountMedalsOrBetterAndTurnToTheirRatings) {
    LeaderboardEntry entry;
    entry.Id = "OTHER1";
    entry.DisplayName = "<#FF0000>Red";
    entry.Position = 4;
    entry.StatValue = 2500;
    // One gold and two bronze medals on the easy tier.
    entry.ProfileStatistics = {{"usa_easy_0", Globals::LeaderboardMaxValue - 39000},
                               {"usa_easy_1", Globals::LeaderboardMaxValue - 49000},
                               {"usa_easy_2", Globals::LeaderboardMaxValue - 48000}};
    Screen->LeaderboardResult.emplace(entry, "", false);
    Open();
    PlayerDetailsView& details = *Screen->_playerDetailsController->TypedView();
    EXPECT_EQ(Shown(*details._driverName), "<#FF0000>Red");
    EXPECT_FALSE(details._driverName->RichText);
    const int tracks = App_.Title.TotalTracks();
    EXPECT_EQ(Shown(*details._medalsBronze), fmt::format("3 / {}", tracks));
    EXPECT_EQ(Shown(*details._medalsSilver), fmt::format("1 / {}", tracks));
    EXPECT_EQ(Shown(*details._medalsGold), fmt::format("1 / {}", tracks));
    EXPECT_TRUE(details.ReportButton->GetSceneObject().ActiveSelf());
    // Shown turns any character outside ASCII into a question mark, which is how the dash appears
    // here.
    EXPECT_EQ(Shown(*details._leagueRank), "?"); // the dash of no rank: no leaderboard to rank against here
    Shots("menu-ProfileDetails");

    // Regions show exactly their own tiers.
    PlayerMedalsView& medals = *Screen->_playerMedalsController->TypedView();
    ASSERT_EQ(medals.mChildren.size(), 2u);
    // Unused rows stay in the list but are inactive, so the active ones are counted rather than
    // the size taken.
    auto rowsShown = [](RegionRatingWidget* region) {
        int shown = 0;
        for (const auto& row : region->_tierRatingWidgets)
            shown += row->GetSceneObject().ActiveSelf();
        return shown;
    };
    EXPECT_EQ(rowsShown(medals.mChildren[0]), 2);
    EXPECT_EQ(rowsShown(medals.mChildren[1]), 1);

    Tap(*details.SkillRatingButton);
    Frame(30);
    EXPECT_FALSE(Screen->mShowingDetails);
    EXPECT_TRUE(Screen->_playerMedalsController->mShowSkillRating);
    SkillRatingWidget& slot = *medals.mChildren[0]->_tierRatingWidgets[0]->_medalSlots[0];
    EXPECT_NE(slot._playablesController->ActiveClipName(), "State_Medal");
    Shots("menu-ProfileMedals");

    // The first back is used up inside the profile, which keeps focus and turns the page; only the
    // second takes the screen off the stack.
    PressBack(); // back to the details
    Frame(30);
    EXPECT_TRUE(Screen->mShowingDetails);
    EXPECT_EQ(Screen->State(), UIViewController::ViewState::HasFocus);
    PressBack(); // out
    Frame(30);
    EXPECT_EQ(Screen->State(), UIViewController::ViewState::Orphaned);
}

// The player's medals come from their own tally rather than from statistics, and 2 + 1 + 0 gives
// the 3 shown for bronze or better.
TEST_F(ProfileScreen, ThePlayersOwnProfileHasNoReportButton) {
    App_.Player.MedalTally = {2, 1, 0};
    Open();
    PlayerDetailsView& details = *Screen->_playerDetailsController->TypedView();
    EXPECT_FALSE(details.ReportButton->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Shown(*details._medalsBronze), fmt::format("3 / {}", App_.Title.TotalTracks()));
}

} // namespace
} // namespace Tandor
