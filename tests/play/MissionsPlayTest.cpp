// A play-through of claiming a daily mission: the day's races are counted on the device, the
// missions screen runs the bars up, and a tap on a finished mission claims its daily points.
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "engine/scene/Resources.h"
#include "gamedata/Globals.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/missions/DailyMissionsController.h"

#include <algorithm>

namespace Tandor::Testing {
namespace {

using MissionsPlay = PlayWorld;

TEST_F(MissionsPlay, AFinishedMissionIsClaimedForDailyPoints) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(Tap("Missions"));
    ASSERT_TRUE(ReadHelpUntil("DailyMissions"));
    Back();
    ASSERT_TRUE(WaitForScreen("Hub"));

    MenuState* menu = Menu::Menus(App());
    PlayerData* player = Menu::Player(App());
    TitleData* title = Menu::Title(App());
    ASSERT_TRUE(menu && player && title);
    ASSERT_FALSE(menu->DailyMissions.empty());
    // A day of racing, as the race screens record it on the device.
    MenuState::DailySummary& day =
        menu->GetOrCreateDailySummary(menu->DailyMissions.begin()->second.ValidDate);
    day.Finishes = day.CleanFinishes = 40;
    day.MetersTravelled = 200'000;
    auto* resolver = dynamic_cast<DatabaseResolver*>(App()->GetObject(DatabaseResolver::ObjectKey));
    ASSERT_NE(resolver, nullptr);
    resolver->ResolveMissions(*title, *player);
    std::string claimable;
    for (const auto& [id, mission] : menu->DailyMissions)
        if (mission.Complete() && !mission.Locked && !mission.Claimed) claimable = id;
    ASSERT_FALSE(claimable.empty());
    const int points = player->GetCurrencyBalance(Globals::CurrencyId_DailyPoints);

    ASSERT_TRUE(Tap("Missions"));
    ASSERT_TRUE(WaitForScreen("DailyMissions"));
    // The bars run up from what was seen before the cells take taps as claims.
    Seconds(2.5);
    Screenshot("daily-missions-claimable");
    // The cells list the missions in the screen's order (claimable ones first), not the order
    // they came in.
    auto* screen = Engine::Resources::Load<DailyMissionsController>("screens/DailyMissions");
    ASSERT_TRUE(screen && screen->mMissions);
    const auto& cells = *screen->mMissions;
    const auto cell = std::find(cells.begin(), cells.end(), claimable);
    ASSERT_NE(cell, cells.end());
    ASSERT_TRUE(Tap("Mission" + std::to_string(cell - cells.begin() + 1)));
    ASSERT_TRUE(Pump([&] { return menu->DailyMissions.at(claimable).Claimed; }, 60 * 10));
    EXPECT_GT(player->GetCurrencyBalance(Globals::CurrencyId_DailyPoints), points);
    Seconds(1.5);
    Screenshot("daily-missions-claimed");
    EXPECT_FALSE(menu->DailyMissions.at(claimable).Claiming);
}

} // namespace
} // namespace Tandor::Testing
