// The daily missions screen as content writes it, over missions built here: progress shown since
// the last visit, claims in batches, and the screen taking claims again whatever happened to the
// last one.
#include "../selection/MenuDataFixture.h"

#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "framework/ui/PlayablesController.h"
#include "gamedata/missions/MissionFactory.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/missions/DailyMissionEntryWidget.h"
#include "screens/menu/missions/DailyMissionsController.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

using Mission = MissionFactory::Mission;
namespace {

using Mission = MissionFactory::Mission;
using MissionFunction = MissionFactory::FunctionType;

using namespace Vantle;
using namespace Vantle::Testing;
using namespace Tandor::Testing;
using Mission = MissionFactory::Mission;
using MissionFunction = MissionFactory::FunctionType;

// Fixture that fills the title, player and menu state before the screen is loaded and the menu
// started, so a test can still add or change missions until it calls Open. Taps go through the
// real widgets, and claims end up in the scripted Server, where their parameters can be read back.
class DailyMissions : public MenuDataWorld {
protected:
    void SetUp() override {
        MenuDataWorld::SetUp();
        App_.Title.Parameters.DailyPointsTargetThreshold = 100;
        for (const char* id : {"Races", "Kilometers"}) {
            TitleData::Mission& mission = App_.Title.Missions[id];
            mission.TitleStringId =
                std::string("MISSION_") + (id[0] == 'R' ? "RACES" : "KILOMETERS") + "_TITLE";
        }
        App_.Player.DailyMissions.emplace();
        App_.Player.Currencies["DP"].Balance = 20;
        App_.Player.CompletedTutorials["FTUE_DailyMissions"] = true;
        // The numbers are current, target and seen. m1 and m2 are complete and already seen, so
        // they can be claimed with no bar to run; m3 stands at 1 of 4 and cannot be claimed.
        Add("m1", "Races", 3, 3, 3);
        Add("m2", "Races", 5, 5, 5);
        Add("m3", "Races", 1, 4, 1);
        Screen = &Asset<DailyMissionsController>("screens/DailyMissions");
        Start(&ScreenWorld::Screen("Menu"));
        Manager.Application = &App_;
        Frame();
    }
    // The returned reference points at the mission held in the menu state, so a test can adjust it
    // further before opening the screen.
    Mission& Add(const std::string& id, const std::string& templateId, int current, int target, int seen) {
        Mission& m = App_.Menu.DailyMissions[id];
        m.UniqueId = id;
        m.MissionId = templateId;
        m.Function = templateId == "Kilometers" ? MissionFactory::FunctionType::Kilometers
                                                : MissionFactory::FunctionType::Races;
        m.MissionText = "Do it {0} times.";
        m.ProgressText = "{0}/{1}";
        m.CurrentValue = current;
        m.TargetValue = target;
        m.SeenValue = seen;
        m.RewardValue = 10;
        m.New = false;
        return m;
    }
    void Open() {
        TopScreen()->Transition(UITransitionProperties::Push(nullptr, Screen, "missions"));
        Frame(3);
    }
    /// The cell showing a mission: cells follow the sorted order.
    DailyMissionEntryWidget& CellOf(const std::string& id) {
        // mMissions lists the ids in display order, and the widget at the same index shows that
        // mission. Look the cell up again after the screen reopens rather than keep an index,
        // because the order is the screen's to choose.
        const auto& order = *Screen->mMissions;
        const size_t at = size_t(std::find(order.begin(), order.end(), id) - order.begin());
        return *Screen->TypedView()->_missionEntryWidgets.at(at);
    }
    void TapCell(const std::string& id) { Tap(*CellOf(id)._button); }
    Mission& M(const std::string& id) { return App_.Menu.DailyMissions[id]; }

    DailyMissionsController* Screen = nullptr;
};

TEST_F(DailyMissions, AClaimDuringAnAnswerGoesInTheNextBatchAndAFailedBatchLeavesNoMissionClaiming) {
    Open();
    ASSERT_EQ(TopScreen(), Screen);
    Shots("menu-DailyMissions");
    Server.Hold = true;
    // An answer is taken from the script when its call is made, not when it is delivered: the m1
    // batch gets the JSON and the m2 batch the nullopt that counts as a failure.
    Server.Answers = {R"({"IsValid": true, "Rewards": [{"Id": "DP", "Value": 10}]})", std::nullopt};
    TapCell("m1");
    TapCell("m2"); // while the first answer is on its way
    Frame(2);
    ASSERT_EQ(Server.Calls.size(), 1u);
    EXPECT_NE(Server.Calls[0].second.find("m1"), std::string::npos);
    EXPECT_EQ(Server.Calls[0].second.find("m2"), std::string::npos);
    // m2 already shows as claiming although no request names it yet; it waits in the queue for the
    // first answer.
    EXPECT_EQ(CellOf("m2")._playablesController->ActiveClipName(), "State_Claiming");
    // Hold is still set, so the second batch that this answer sets off is held in turn until the
    // next Answer call.
    Server.Answer();
    Frame(2);
    ASSERT_EQ(Server.Calls.size(), 2u);
    EXPECT_NE(Server.Calls[1].second.find("m2"), std::string::npos);
    Server.Answer(); // the second batch fails
    Frame(10);
    EXPECT_FALSE(M("m1").Claiming);
    EXPECT_FALSE(M("m2").Claiming);
    EXPECT_FALSE(Screen->mProcessingClaimQueue);
    // The overlay is fetched by its asset path, and its view has to exist before the text can be
    // read, hence the assertion first.
    auto& error = Asset<GenericErrorOverlayController>("menu/ErrorOverlay");
    ASSERT_NE(error.TypedView(), nullptr);
    EXPECT_EQ(Shown(*error.TypedView()->Text), Strings.Strings["CONNECTION_ERROR"]);

    // The player may try again; a mission not yet complete is not sent.
    Frame(150);
    // m3 is tapped before m2, so if incomplete missions were queued it would show up in this third
    // request.
    TapCell("m3");
    TapCell("m2");
    Frame(2);
    ASSERT_EQ(Server.Calls.size(), 3u);
    EXPECT_NE(Server.Calls[2].second.find("m2"), std::string::npos);
    EXPECT_EQ(Server.Calls[2].second.find("m3"), std::string::npos);
}

// No answers are scripted here, so the held reply carries nullopt.
TEST_F(DailyMissions, LeavingDuringAClaimDoesNotBlockTheNextVisitsClaims) {
    Open();
    Server.Hold = true;
    TapCell("m1");
    Frame(2);
    ASSERT_EQ(Server.Calls.size(), 1u);
    PressBack();
    Frame(20);
    ASSERT_NE(TopScreen(), Screen);
    // The reply is still held at this point, so it is leaving the screen that clears both flags,
    // not the answer.
    EXPECT_FALSE(Screen->mProcessingClaimQueue);
    EXPECT_FALSE(M("m1").Claiming);
    Server.Answer(); // the late answer finds no task waiting for it
    Frame();

    Open();
    TapCell("m1");
    Frame(2);
    // A second call proves the new visit sent its own claim, and that the late answer neither
    // blocked it nor sent one itself.
    EXPECT_EQ(Server.Calls.size(), 2u);
}

TEST_F(DailyMissions, AMissionClaimedWhileItsBarRunsEndsClaimedAndTakesNoMoreTaps) {
    // Seen at 1 and now at 3 of 3, m4 has progress to animate and is claimable at once, which lets
    // the tap land while the bar is moving.
    Add("m4", "Races", 3, 3, 1); // its bar runs up from 1 on this visit
    Open();
    ASSERT_TRUE(CellOf("m4").Animating());
    Server.Hold = true;
    Server.Answers = {R"({"IsValid": true, "Rewards": [{"Id": "DP", "Value": 10}]})"};
    TapCell("m4");
    Frame(2);
    ASSERT_EQ(Server.Calls.size(), 1u);
    // The scripted server changes no game data, so the test marks the mission claimed itself,
    // before the answer is delivered.
    M("m4").Claimed = true; // as the refresh after the claim reads it back
    Server.Answer();
    // Enough frames for the bar to finish too, since its end must not put the cell back into a
    // claimable state.
    Frame(240);
    DailyMissionEntryWidget& cell = CellOf("m4");
    EXPECT_FALSE(cell._button->Interactable());
    const std::string clip = cell._playablesController->ActiveClipName();
    EXPECT_TRUE(clip == "State_Claimed" || clip == "Transition_ClaimingToClaimed") << clip;
    TapCell("m4");
    Frame(2);
    EXPECT_EQ(Server.Calls.size(), 1u);
}

TEST_F(DailyMissions, ProgressSinceTheLastVisitRunsUpInMilesWithTheVipBadgeTheMissionNeeds) {
    App_.Menu.Units = UnitSystem::Imperial;
    App_.Menu.DailyMissions.clear();
    // In miles, 10 km is about 6.2 and 5 km about 3.1, which read as 6 and 3. The bar uses the
    // unrounded values: it starts at 2/10 = 0.2, where rounded miles would give 1/6.
    Mission& drive = Add("km", "Kilometers", 5, 10, 2);
    drive.VIPLevel = VIPLevels::Basic;
    // Its bar runs from 1 to the full 3, so this cell ends in the claimable transition, while km
    // stops at half and stays active.
    Mission& done = Add("races", "Races", 3, 3, 1);
    (void)done;
    Open();
    DailyMissionEntryWidget& cell = CellOf("km");
    EXPECT_EQ(Shown(*cell._descriptionText), "Do it 6 times.");
    EXPECT_EQ(Shown(*cell._progressionText), "3/6");
    EXPECT_EQ(cell._vipPlayablesController->ActiveClipName(), "State_VIPStandardPremium");
    EXPECT_TRUE(cell.CanAnimate);
    EXPECT_FLOAT_EQ(cell._progressionSlider->Value(), 0.2f);
    Frame(120);
    EXPECT_FLOAT_EQ(cell._progressionSlider->Value(), 0.5f);
    EXPECT_EQ(cell._playablesController->ActiveClipName(), "State_Active");
    EXPECT_EQ(CellOf("races")._playablesController->ActiveClipName(), "Transition_ActiveToClaimable");
    Shots("menu-DailyMissionsProgress");

    // Leaving marks everything as seen: the next visit runs nothing.
    PressBack();
    Frame(20);
    // Seen has caught up with the current value of 5, so the next visit finds no difference to
    // animate.
    EXPECT_EQ(M("km").SeenValue, 5);
    Open();
    EXPECT_FALSE(CellOf("km").CanAnimate);
}

} // namespace
} // namespace Tandor
