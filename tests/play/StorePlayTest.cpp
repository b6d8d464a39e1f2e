// Play-throughs of spending: the ticket refill from the info bar, and a server that is down when
// the game starts.
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "gamedata/Globals.h"
#include "gamedata/player/PlayerData.h"
#include "screens/menu/MenuServices.h"

namespace Tandor::Testing {
namespace {

using StorePlay = PlayWorld;

TEST_F(StorePlay, ARefillCostsStarsAndAddsTicketsAndTheBarCountsThemUp) {
    ASSERT_TRUE(StartNewGame());
    PlayerData* player = Menu::Player(App());
    ASSERT_NE(player, nullptr);
    int stars = player->GetCurrencyBalance(Globals::CurrencyId_Premium);
    int tickets = player->GetCurrencyBalance(Globals::CurrencyId_Tickets);
    ASSERT_TRUE(Tap("Tickets"));
    ASSERT_TRUE(WaitForScreen("TicketRefill"));
    Screenshot("ticket-refill");
    // A refill is sold even at a full balance.
    ASSERT_TRUE(Tap("BUY"));
    ASSERT_TRUE(WaitForScreen("Hub"));
    ASSERT_TRUE(Pump([&] { return player->GetCurrencyBalance(Globals::CurrencyId_Premium) == stars - 50; }));
    EXPECT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Tickets), tickets + 5);
    Seconds(2);
    EXPECT_NE(FindText(std::to_string(stars - 50)), nullptr);
}

TEST_F(StorePlay, ARefillWithoutEnoughStarsSaysSoAndBuysNothing) {
    ASSERT_TRUE(StartNewGame());
    PlayerData* player = Menu::Player(App());
    int stars = player->GetCurrencyBalance(Globals::CurrencyId_Premium);
    // Spend the stars on refills until one more cannot be paid for.
    for (int i = 0; i < stars / 50; ++i) {
        ASSERT_TRUE(Tap("Tickets"));
        ASSERT_TRUE(WaitForScreen("TicketRefill"));
        ASSERT_TRUE(Tap("BUY"));
        ASSERT_TRUE(WaitForScreen("Hub"));
    }
    ASSERT_TRUE(Pump([&] { return player->GetCurrencyBalance(Globals::CurrencyId_Premium) < 50; }));
    int left = player->GetCurrencyBalance(Globals::CurrencyId_Premium);
    ASSERT_TRUE(Tap("Tickets"));
    ASSERT_TRUE(WaitForScreen("TicketRefill"));
    ASSERT_TRUE(Tap("BUY"));
    EXPECT_TRUE(Pump([&] { return FindText("You do not have enough for that yet.") != nullptr; }));
    Screenshot("ticket-refill-short");
    EXPECT_TRUE(OnScreen("TicketRefill"));
    EXPECT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Premium), left);
    ASSERT_TRUE(Tap("CANCEL"));
    ASSERT_TRUE(WaitForScreen("Hub"));
}

TEST_F(StorePlay, AServerDownAtLaunchIsRetriedUntilItAnswers) {
    Quit();
    StopServer();
    ExpectLogged("ConnectionError");
    Launch();
    ASSERT_TRUE(WaitForScreen("SignIn"));
    ASSERT_TRUE(Pump([&] { return FindText("Could not reach the server. Please try again.") != nullptr; }));
    Screenshot("signin-server-down");
    EXPECT_EQ(FindButton("NEW GAME"), nullptr);
    StartServer();
    // The probe tries again on its own, every five seconds.
    ASSERT_TRUE(Pump([&] { return FindButton("NEW GAME") != nullptr; }, 60 * 8));
    ASSERT_TRUE(StartNewGame());
}

} // namespace
} // namespace Tandor::Testing
