// Play-throughs of a race from the menu: the hub's race button, a tier and a track, the track
// preview, the load, the pre-race card and its race buttons, the race and the ways out of it.
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "engine/scene/Resources.h"
#include "gamedata/Globals.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "race/RaceConfig.h"
#include "race/hub/RaceComponents.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/selection/RegionTierButton.h"
#include "screens/menu/selection/RegionTierSelectController.h"
#include "screens/menu/selection/TrackButton.h"
#include "screens/menu/selection/TrackSelectController.h"
#include "screens/race/RaceRootController.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor::Testing {
namespace {

class RacePlay : public PlayWorld {
protected:
    /// From a new game to the preview of the first track of the first tier.
    bool OpenFirstTrackPreview() {
        if (!StartNewGame()) return false;
        if (!Tap("Race") || !WaitForScreen("TierSelection")) return false;
        auto* tiers = Engine::Resources::Load<RegionTierSelectController>("screens/TierSelection");
        if (!tiers || !tiers->TypedView() || tiers->TypedView()->mTierButtons.empty()) return false;
        TapButton(*tiers->TypedView()->mTierButtons.front()->_button);
        if (!WaitForScreen("TrackSelection")) return false;
        Seconds(1);
        Screenshot("tier-selection");
        auto* list = Engine::Resources::Load<TrackSelectController>("screens/TrackSelection");
        if (!list || !list->TypedView() || list->TypedView()->mTrackButtons.empty()) return false;
        TapButton(*list->TypedView()->mTrackButtons.front()->_button);
        return WaitForScreen("TrackPreview");
    }
    /// From the preview through the loader to the pre-race card.
    bool LoadToPreRace() {
        if (!Tap("GO TO RACE")) return false;
        if (!WaitForScreen("PreRace", 60 * 30)) return false;
        Seconds(0.5);
        return true;
    }
    RaceComponents* Race() const {
        return App() ? dynamic_cast<RaceComponents*>(App()->GetObject("RaceComponents")) : nullptr;
    }
};

TEST_F(RacePlay, FromTheHubThroughThePreviewAndATicketIntoARaceAgainstTheGoldGhost) {
    ASSERT_TRUE(OpenFirstTrackPreview());
    Seconds(0.5);
    Screenshot("track-preview");
    EXPECT_NE(FindButton("GO TO RACE"), nullptr);
    EXPECT_EQ(FindButton("RACE GOLD"), nullptr);

    ASSERT_TRUE(LoadToPreRace());
    Screenshot("pre-race");
    ASSERT_NE(Race(), nullptr);
    EXPECT_EQ(FindButton("GO TO RACE"), nullptr);
    PlayerData* player = Menu::Player(App());
    ASSERT_NE(player, nullptr);
    int tickets = player->GetCurrencyBalance(Globals::CurrencyId_Tickets);
    ASSERT_GT(tickets, 0);

    ASSERT_TRUE(Tap("RACE GOLD"));
    ASSERT_TRUE(WaitForScreen("Race", 60 * 10));
    EXPECT_EQ(Race()->RaceConfig()->CustomGhostId, "Track");
    ASSERT_TRUE(player->ActiveRaceEntry.has_value());
    EXPECT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Tickets), tickets - 1);
    MenuState* menu = Menu::Menus(App());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->ActiveRaceSession.has_value());
    EXPECT_EQ(menu->ActiveRaceSession->TrackId, Race()->RaceConfig()->TrackId);
    Seconds(4);
    Screenshot("race-gold");
}

TEST_F(RacePlay, TheFirstRaceButtonShowsTheTicketHelpBeforeAnyTicketIsSpent) {
    ASSERT_TRUE(OpenFirstTrackPreview());
    ASSERT_TRUE(LoadToPreRace());
    PlayerData* player = Menu::Player(App());
    int tickets = player->GetCurrencyBalance(Globals::CurrencyId_Tickets);
    ASSERT_TRUE(Tap("RACE"));
    // A first help shows its introduction before the pages.
    ASSERT_TRUE(Pump([&] { return OnScreen("TicketsHelp") || OnScreen("HelpIntro"); }));
    Seconds(0.5);
    Screenshot("ticket-help");
    EXPECT_FALSE(player->ActiveRaceEntry.has_value());
    EXPECT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Tickets), tickets);
    auto* preRace = Engine::Resources::Load<PreRaceController>("screens/PreRace");
    ASSERT_NE(preRace, nullptr);
    EXPECT_TRUE(preRace->AttemptingAutoStart());
}

} // namespace
} // namespace Tandor::Testing
