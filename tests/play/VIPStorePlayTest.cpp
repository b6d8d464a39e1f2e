// Play-throughs of the store: a ticket refill bought after its question, the notice of a pass the
// store does not sell, and a granted Basic pass upgraded to Premium for stars.
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "backend/PlayFabPlayerSession.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIImage.h"
#include "gamedata/Globals.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/store/StoreController.h"
#include "screens/menu/store/VIPUpgradeOffer.h"
#include "server/BackendServer.h"
#include "server/Operator.h"
#include "server/Store.h"

namespace Tandor::Testing {
namespace {

class VIPStorePlay : public PlayWorld {
protected:
    void Grant(const std::string& what, int amount) {
        Vantle::PlayFabPlayerSession* session = Menu::Session(App());
        ASSERT_NE(session, nullptr);
        Tandor::Store store({Tandor::BackendServer::DatabaseFile(Server().Dir.Path)});
        Tandor::ServerContent content = Tandor::Testing::TestContent();
        Tandor::Operator(store, content, Server().Clock).Grant(session->Id, what, amount);
    }
    StoreView* View() const {
        auto* store = Engine::Resources::Load<StoreController>("menu/Store");
        return store ? store->TypedView() : nullptr;
    }
    bool OpenStore() {
        if (!Tap("Store") || !WaitForScreen("Store")) return false;
        Seconds(0.6);
        return true;
    }
};

TEST_F(VIPStorePlay, TheRefillOfTheStoreIsBoughtAfterItsQuestionAndAPassExplainsItself) {
    ASSERT_TRUE(StartNewGame());
    // A new account's week of Basic runs out. Quitting cuts the calls of the new day short.
    ExpectLogged("signed out before");
    Server().Clock.Advance(8 * 24 * 3600);
    Restart();
    ASSERT_TRUE(WaitForScreen("Hub"));
    PlayerData* player = Menu::Player(App());
    ASSERT_NE(player, nullptr);
    const int stars = player->GetCurrencyBalance(Globals::CurrencyId_Premium);
    const int tickets = player->GetCurrencyBalance(Globals::CurrencyId_Tickets);
    ASSERT_TRUE(OpenStore());
    Screenshot("store");
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->Pass(StoreView::BasicPass)->ItemState(), StoreItemState::Default);
    EXPECT_EQ(View()->Pass(StoreView::PremiumPass)->ItemState(), StoreItemState::Default);

    // The passes are not for sale: their button says how to get one.
    ASSERT_TRUE(Tap("HOW TO GET IT"));
    ASSERT_TRUE(WaitForScreen("PassNotice"));
    Seconds(0.5);
    Screenshot("store-pass-notice");
    ASSERT_TRUE(Tap("OK"));
    ASSERT_TRUE(WaitForScreen("Store"));

    // The item's own header comes from its custom data; a no buys nothing.
    ASSERT_TRUE(Tap("50"));
    ASSERT_TRUE(WaitForScreen("PurchaseItemDialog"));
    Seconds(0.5);
    EXPECT_NE(FindText("BUY TICKETS?"), nullptr);
    Screenshot("store-purchase-dialog");
    ASSERT_TRUE(Tap("CANCEL"));
    ASSERT_TRUE(WaitForScreen("Store"));
    EXPECT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Premium), stars);

    ASSERT_TRUE(Tap("50"));
    ASSERT_TRUE(WaitForScreen("PurchaseItemDialog"));
    ASSERT_TRUE(Tap("BUY"));
    ASSERT_TRUE(Pump([&] { return player->GetCurrencyBalance(Globals::CurrencyId_Premium) == stars - 50; }));
    ASSERT_TRUE(WaitForScreen("Store"));
    EXPECT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Tickets), tickets + 5);
    // The back key leads home.
    Back();
    ASSERT_TRUE(WaitForScreen("Hub"));
}

TEST_F(VIPStorePlay, ABasicPassIsUpgradedToPremiumForStarsAndTheCardsFollow) {
    ASSERT_TRUE(StartNewGame());
    Grant(Globals::VIP_Basic_ItemId, 1);
    Restart();
    ASSERT_TRUE(WaitForScreen("Hub"));
    PlayerData* player = Menu::Player(App());
    TitleData* title = Menu::Title(App());
    ASSERT_TRUE(player && title);
    ASSERT_EQ(player->VIPLevel, VIPLevels::Basic);
    std::optional<VIPUpgradeOffer> offer = VIPUpgradeOffer::Find(*player, *title);
    ASSERT_TRUE(offer.has_value());
    ASSERT_GT(offer->Cost, player->GetCurrencyBalance(Globals::CurrencyId_Premium));

    ASSERT_TRUE(OpenStore());
    Screenshot("store-vip-basic");
    EXPECT_EQ(View()->Pass(StoreView::BasicPass)->ItemState(), StoreItemState::Active);
    EXPECT_EQ(View()->Pass(StoreView::PremiumPass)->ItemState(), StoreItemState::Attention);
    EXPECT_NE(FindText("UPGRADE OFFER"), nullptr);
    // A pass card takes no press, yet it is drawn whole: over the track of a race it would let
    // the road show through its text otherwise.
    for (size_t pass : {StoreView::BasicPass, StoreView::PremiumPass}) {
        auto* card = View()->Pass(pass)->GetComponent<Engine::UIImage>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->StateTint.a, 1.0f) << pass;
    }

    // Too few stars: the store says so and asks nothing.
    TapButton(*View()->Pass(StoreView::PremiumPass)->_button);
    ASSERT_TRUE(Pump([&] { return FindText("You do not have enough for that yet.") != nullptr; }));
    Seconds(0.4);
    Screenshot("store-vip-upgrade-short");
    EXPECT_TRUE(OnScreen("Store"));
    EXPECT_EQ(player->VIPLevel, VIPLevels::Basic);

    const int stars = player->GetCurrencyBalance(Globals::CurrencyId_Premium);
    Grant(Globals::CurrencyId_Premium, offer->Cost);
    Seconds(2.5);
    // The grant shows with the next refresh of the balance.
    player->Refresh(std::vector<std::string>{Globals::PlayerDataKey_Currency});
    ASSERT_TRUE(Pump([&] { return player->GetCurrencyBalance(Globals::CurrencyId_Premium) >= offer->Cost; }));
    TapButton(*View()->Pass(StoreView::PremiumPass)->_button);
    ASSERT_TRUE(WaitForScreen("VIPUpgradeDialog"));
    Seconds(0.5);
    Screenshot("store-vip-upgrade-dialog");
    ASSERT_TRUE(Tap("BUY"));
    ASSERT_TRUE(Pump([&] { return player->VIPLevel == VIPLevels::Premium; }));
    ASSERT_TRUE(WaitForScreen("Store"));
    // The second set-up of the visit animates; the button follows at the clip's marker.
    ASSERT_TRUE(Pump([&] { return !View()->Pass(StoreView::PremiumPass)->Transitioning(); }));
    Seconds(0.5);
    Screenshot("store-vip-premium");
    EXPECT_EQ(View()->Pass(StoreView::BasicPass)->ItemState(), StoreItemState::Locked);
    EXPECT_EQ(View()->Pass(StoreView::PremiumPass)->ItemState(), StoreItemState::Active);
    EXPECT_EQ(View()->Pass(StoreView::PremiumPass)->_button->ActiveState(), "Active");
    EXPECT_NE(FindText("PREMIUM COVERS IT"), nullptr);
    // What was granted is spent, give or take the minute that passed.
    EXPECT_NEAR(player->GetCurrencyBalance(Globals::CurrencyId_Premium), stars, 1);
}

TEST_F(VIPStorePlay, AnUpgradeTheServerRefusesSaysSoAndLeavesThePassAsItWas) {
    ASSERT_TRUE(StartNewGame());
    PlayerData* player = Menu::Player(App());
    ASSERT_EQ(player->VIPLevel, VIPLevels::Basic);
    Grant(Globals::CurrencyId_Premium, 10000);
    // Premium came from elsewhere meanwhile; this device still shows the offer.
    Grant(Globals::VIP_Premium_ItemId, 1);
    player->Refresh(std::vector<std::string>{Globals::PlayerDataKey_Currency});
    ASSERT_TRUE(Pump([&] { return player->GetCurrencyBalance(Globals::CurrencyId_Premium) > 10000; }));
    ASSERT_TRUE(OpenStore());
    ASSERT_EQ(View()->Pass(StoreView::PremiumPass)->ItemState(), StoreItemState::Attention);
    const int stars = player->GetCurrencyBalance(Globals::CurrencyId_Premium);
    ExpectLogged("UpgradeVIP");
    TapButton(*View()->Pass(StoreView::PremiumPass)->_button);
    ASSERT_TRUE(WaitForScreen("VIPUpgradeDialog"));
    ASSERT_TRUE(Tap("BUY"));
    ASSERT_TRUE(
        Pump([&] { return FindText("The purchase did not go through. Nothing was charged.") != nullptr; }));
    Seconds(0.4);
    Screenshot("store-vip-upgrade-refused");
    EXPECT_TRUE(OnScreen("Store"));
    EXPECT_EQ(player->GetCurrencyBalance(Globals::CurrencyId_Premium), stars);
    // The store takes presses again.
    EXPECT_TRUE(View()->Interactable());
}

} // namespace
} // namespace Tandor::Testing
