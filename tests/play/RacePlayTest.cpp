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
#include "screens/race/RaceRootController.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor::Testing {
namespace {

class RacePlay : public PlayWorld {
protected:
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
