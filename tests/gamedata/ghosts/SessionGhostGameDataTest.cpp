/*
 * Tests the adapter that gives the ghost service its view of the player, title and menu data. It
 * is first asked while all three are empty, then again after they were filled, which shows that it
 * reads the live objects and keeps no copy from its construction.
 */
#include "gamedata/ghosts/SessionGhostGameData.h"

#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"

#include <gtest/gtest.h>

using namespace Tandor;
using namespace Tandor::Ghosts;

TEST(SessionGhostGameData, ReadsTheSessionsObjectsAndWritesTheGhostStatusBack) {
    PlayerData player;
    TitleData title;
    MenuState menu;
    // The adapter works on these three objects in place, so they have to outlive it; declared
    // before it, they are destroyed after it.
    auto data = std::make_unique<SessionGhostGameData>("ABC", &player, &title, &menu);
    EXPECT_FALSE(data->TrackResults()) << "no track results yet";
    EXPECT_FALSE(data->LegendGhosts()) << "an empty legend map counts as none";
    EXPECT_FALSE(data->ActiveSessionBest());

    PlayerData::TrackResult result;
    result.Time = 990;
    result.VerifiedTime = 990;
    result.DeviceId = "d";
    result.Status = GhostStatus::Local;
    player.TrackResults["T1"] = result;
    title.TrackLegendGhosts["T1"] = TitleData::GhostMetadata{"LEG", "Legend", "Campaign", 700, "T1", false};
    title.ServerBuildRegion = "Australia";
    MenuState::CampaignRaceSession session;
    session.TrackId = "T2";
    session.SessionPersonalBest = 800;
    menu.ActiveRaceSession = session;

    auto results = data->TrackResults();
    ASSERT_TRUE(results && results->size() == 1);
    EXPECT_EQ((*results)[0].TrackId, "T1");
    EXPECT_EQ((*results)[0].VerifiedTime, 990);
    data->SetGhostStatus("T1", GhostStatus::Missing);
    // The write reaches the player's own record, not just the list returned above.
    EXPECT_EQ(player.TrackResults["T1"].Status, GhostStatus::Missing);
    ASSERT_TRUE(data->LegendGhosts());
    EXPECT_EQ(data->LegendGhosts()->front().Id, "LEG");
    EXPECT_EQ(data->ServerBuildRegion(), "Australia");
    EXPECT_EQ(data->ActiveSessionBest(), std::make_pair(std::string("T2"), 800));
    EXPECT_EQ(data->PlayerDatabase(), &player);
}
