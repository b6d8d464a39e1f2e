// The campaign from a new account: every track of every tier raced to gold through the real
// screens, the autopilot holding the touch buttons with the keys. Levels and track keys are earned
// by play; when the tickets or the day's missions run out, the test waits as a player would, by
// moving the clock on. The short run takes the first tier; TANDOR_CAMPAIGN_TIERS=4 the whole.
#include "support/KeyDriver.h"
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "backend/PlayFabPlayerSession.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/Globals.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/LeaderboardResult.h"
#include "gamedata/title/TitleData.h"
#include "race/Player.h"
#include "race/RaceConfig.h"
#include "race/RaceManager.h"
#include "race/hub/RaceComponents.h"
#include "race/vehicle/VehicleController.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/leaderboard/LeaderboardController.h"
#include "screens/menu/leaderboard/LeaderboardEntryWidget.h"
#include "screens/menu/leaderboard/LeaderboardView.h"
#include "screens/menu/selection/RegionTierButton.h"
#include "screens/menu/selection/RegionTierSelectController.h"
#include "screens/menu/selection/TrackButton.h"
#include "screens/menu/selection/TrackSelectController.h"
#include "screens/race/PostRaceController.h"
#include "screens/race/ProgressionLineFlag.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/PlayablesButton.h"
#include "tools/Autopilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

namespace Tandor::Testing {
namespace {

class CampaignPlay : public PlayWorld {
protected:
    RaceComponents* Race() const {
        return App() ? dynamic_cast<RaceComponents*>(App()->GetObject("RaceComponents")) : nullptr;
    }

    /// Races from the countdown until the finish or the first restart, in the autopilot's
    /// variant `attempt` (−1: the careful lap); the finish time, or −1 without one. A run that
    /// gets no farther along the line for half a minute is restarted with R, as a player would.
    int DriveRace(int attempt) {
        RaceComponents* race = Race();
        if (!race) return -1;
        std::unique_ptr<KeyDriver> driver;
        int stuck = 0, stalled = 0;
        double farthest = 0;
        const auto restart = [&] {
            driver->Release();
            PressKey(int(Engine::KeyCode::R));
            std::printf("  variant %d: restarted at %.0f %% of the line\n", attempt, farthest * 100);
        };
        for (int frame = 0; OnScreen("Race"); ++frame) {
            if (race->RaceManager->Stage == RaceStage::Countdown && driver) {
                driver->Release();
                return -2;
            }
            if (!driver && race->RaceManager->Stage == RaceStage::Race)
                driver = attempt < 0 ? KeyDriver::For(*race) : KeyDriver::Racing(*race, attempt);
            if (driver) driver->Step();
            const VehicleController* car = race->LocalPlayer() ? race->LocalPlayer()->Controller() : nullptr;
            // A car wedged against a wall is restarted too.
            stuck = driver && car && car->Velocity().Magnitude() < 0.5f ? stuck + 1 : 0;
            if (driver && car && car->TrackPercent > farthest + 0.001) {
                farthest = car->TrackPercent;
                stalled = 0;
            } else if (driver) {
                ++stalled;
            }
            if (stuck > 4 * 60 || stalled > 30 * 60 || frame > 240 * 60) {
                restart();
                stuck = stalled = 0;
                frame = 0;
            }
            Frame();
        }
        if (driver) driver->Release();
        Frame();
        return OnScreen("Race") || !race->LocalPlayer() ? -1 : race->LocalPlayer()->FinishTime;
    }

    int Balance(const char* currency) const { return Player().GetCurrencyBalance(currency); }
    int mDay = 1;

    /// Claims every finished mission on the missions screen; true when one was claimed.
    bool ClaimMissions() {
        if (!Tap("Missions") || !ReadHelpUntil("DailyMissions")) return false;
        Seconds(1);
        bool claimed = false;
        for (int i = 0; i < 8; ++i) {
            Engine::Button* claim = FindButton("TAP TO CLAIM");
            if (!claim) break;
            const int points = Balance(Globals::CurrencyId_DailyPoints),
                      keys = Balance(Globals::CurrencyId_Track);
            TapButton(*claim);
            Seconds(1.5);
            // A claimed mission keeps its (hidden) claim button; tapping it again does nothing.
            if (points == Balance(Globals::CurrencyId_DailyPoints) &&
                keys == Balance(Globals::CurrencyId_Track))
                break;
            claimed = true;
        }
        std::printf("missions: %s; %d daily points, %d track keys\n", claimed ? "claimed" : "none to claim",
                    Balance(Globals::CurrencyId_DailyPoints), Balance(Globals::CurrencyId_Track));
        return ToHub() && claimed;
    }

    /// Races a session of five for the day's missions: on the track a mission names when it is
    /// open, else on the last track won. False when that was done today or no ticket is left.
    bool EarnMissions() {
        if (mEarnedToday || mLastWon.empty() || Balance(Globals::CurrencyId_Tickets) == 0) return false;
        mEarnedToday = true;
        std::string trackId = mLastWon;
        if (Player().DailyMissions)
            for (const auto& [id, mission] : Player().DailyMissions->Missions)
                if (const PlayerData::TrackResult* r = Player().TryGetTrackResult(mission.TrackId);
                    !mission.Claimed && r && r->Medal == Medal::Gold)
                    trackId = mission.TrackId;
        if (!OpenTrack(trackId) || !LoadToPreRace() || !SettleOnPreRace() || !Tap("RACE GOLD") ||
            !ReadHelpUntil("Race", 60 * 20))
            return false;
        for (int race = 0; race < 5 && OnScreen("Race"); ++race) {
            if (DriveRace(race) < 0) continue;
            if (race == 4 || !WaitForScreen("RaceResults")) break;
            PressKey(int(Engine::KeyCode::Space));
            if (!WaitForScreen("PostRace") || !Tap("RACE AGAIN") || !WaitForScreen("Race")) break;
        }
        return ToHub();
    }
    std::string mLastWon;
    bool mEarnedToday = false;

    /// Closes the game until the next day, as a player waiting for new missions does.
    void NextDay() {
        Quit();
        Server().Clock.Advance(24 * 3600);
        ++mDay;
        mEarnedToday = false;
        Launch();
        ReadHelpUntil("Hub");
    }

    /// Closes the game until a ticket has come back.
    void WaitForTicket() {
        Quit();
        Server().Clock.Advance(Title().Parameters.TicketRefreshDuration + 1);
        Launch();
        ReadHelpUntil("Hub");
    }

    PlayerData& Player() const { return *Menu::Player(App()); }
    const TitleData& Title() const { return *Menu::Title(App()); }

    /// From anywhere in the game to the hub, the way a player leaves: out of a race session by
    /// its quit question, through the tally and its splashes, and back through the menus.
    bool ToHub() {
        bool came = Pump(
            [&] {
                if (OnScreen("Hub")) return true;
                if (OnScreen("HelpIntro")) {
                    PressKey(int(Engine::KeyCode::Space));
                } else if (Engine::Button* next = FindButton("CONTINUE"); next && !OnScreen("PostRace")) {
                    TapButton(*next);
                } else if (OnScreen("RaceResults")) {
                    PressKey(int(Engine::KeyCode::Space));
                } else if (OnScreen("RetireDialog") || OnScreen("PostRaceRetireDialog")) {
                    Tap("YES");
                } else if (OnScreen("PostRace")) {
                    auto* post = Engine::Resources::Load<PostRaceController>("screens/PostRace");
                    if (!post->HasSessionEnded()) {
                        Back();
                    } else if (!post->TypedView()->IsTallying()) {
                        if (Engine::Button* collect = FindButton("COLLECT XP"))
                            TapButton(*collect);
                        else if (Engine::Button* exit = FindButtonNamed("Exit"))
                            TapButton(*exit);
                    }
                } else if (OnScreen("RacePause")) {
                    Tap("RETIRE");
                } else if (OnScreen("Race")) {
                    // A finished race moves on to its results by itself; one under way is retired.
                    const Tandor::Player* car = Race() ? Race()->LocalPlayer() : nullptr;
                    if (!car || !car->Finished) Tap("Pause");
                } else if (OnScreen("LoadMainMenu") || OnScreen("LoadRace")) {
                    // Loading: wait.
                } else {
                    Back();
                }
                Seconds(0.3);
                return OnScreen("Hub");
            },
            400);
        if (!came) ADD_FAILURE() << "the hub never came back; on screen: " << FocusedScreens();
        return came;
    }

    /// From the hub to the preview of a track, unlocking it with track keys when it is locked;
    /// false when the list does not offer it (its tier is closed or the keys are too few).
    bool OpenTrack(const std::string& trackId) {
        const TitleData::Track* track = Title().FindTrack(trackId);
        if (!track || !Tap("RACE") || !WaitForScreen("TierSelection", 60 * 5)) return false;
        // The list opens on the tier last chosen, if any.
        Seconds(1);
        auto* tiers = Engine::Resources::Load<RegionTierSelectController>("screens/TierSelection");
        auto* list = Engine::Resources::Load<TrackSelectController>("screens/TrackSelection");
        auto buttonFor = [&]() -> TrackButton* {
            if (!OnScreen("TrackSelection")) return nullptr;
            for (TrackButton* button : list->TypedView()->mTrackButtons)
                if (button->Id == trackId) return button;
            return nullptr;
        };
        auto tierButton = [&]() -> RegionTierButton* {
            for (RegionTierButton* button : tiers->TypedView()->mTierButtons)
                if (button->Id == track->TierId) return button;
            return nullptr;
        };
        if (!buttonFor()) {
            // Another tier may be open: fold it, then open this one.
            if (OnScreen("TrackSelection")) {
                TapButton(*tiers->TypedView()->mTierButtons.front()->_button);
                if (!Pump([&] { return !OnScreen("TrackSelection") && OnScreen("TierSelection"); }, 60 * 5))
                    return false;
                Seconds(0.5);
            }
            RegionTierButton* tier = tierButton();
            if (!tier) return false;
            TapButton(*tier->_button);
            if (!Pump([&] { return buttonFor() != nullptr; }, 60 * 5)) return false;
            Seconds(0.5);
        }
        TapButton(*buttonFor()->_button);
        if (!Pump([&] { return OnScreen("TrackPreview") || OnScreen("TrackUnlockDialog"); }, 60 * 3))
            return false;
        if (OnScreen("TrackUnlockDialog")) {
            if (!Tap("YES")) return false;
            if (!Pump(
                    [&] {
                        const auto* r = Player().TryGetTrackResult(trackId);
                        return r && r->Unlocked;
                    },
                    60 * 5))
                return false;
            Seconds(1.5);
            TapButton(*buttonFor()->_button);
        }
        return WaitForScreen("TrackPreview", 60 * 5);
    }

    /// The order the driver tries its ways round a track: a careful lap, then one run of each way
    /// of keeping speed (as the medal times were measured), then the rest of the variants.
    static std::vector<int> Tries() {
        std::vector<int> tries = {-1};
        const std::vector<int> speeds = Tools::Autopilot::SpeedAttempts();
        tries.insert(tries.end(), speeds.begin(), speeds.end());
        for (int attempt = 0; attempt < Tools::Autopilot::AttemptCount(); ++attempt)
            if (std::find(speeds.begin(), speeds.end(), attempt) == speeds.end()) tries.push_back(attempt);
        return tries;
    }
    /// Per track, the next of Tries() to race: a later session goes on where the last stopped.
    std::map<std::string, size_t> mNextTry;

    /// From a track's preview, one race session with a ticket against the gold ghost, raced
    /// until a run beats gold, trying the driver's ways round in turn. False when no run got
    /// there while the ticket lasted.
    bool RaceToGold(const std::string& trackId) {
        const int gold = Title().FindTrack(trackId)->MedalTimes[2];
        if (!LoadToPreRace()) return false;
        // The pre-race card may open with help, or the missions a race moved on, over it.
        if (!SettleOnPreRace() || !Tap("RACE GOLD") || !ReadHelpUntil("Race", 60 * 20)) return false;
        static const std::vector<int> tries = Tries();
        for (size_t& next = mNextTry[trackId]; OnScreen("Race"); next = (next + 1) % tries.size()) {
            const int attempt = tries[next];
            const int time = DriveRace(attempt);
            if (time < 0) continue;
            std::printf("%s: variant %d: %d ms, gold at %d\n", trackId.c_str(), attempt, time, gold);
            if (time <= gold) {
                mLastWon = trackId;
                return true;
            }
            if (!WaitForScreen("RaceResults")) return false;
            PressKey(int(Engine::KeyCode::Space));
            if (!WaitForScreen("PostRace")) return false;
            // Once the ticket has run out the session is over: the screen offers no other race.
            if (!Pump([&] { return FindButton("RACE AGAIN") != nullptr; }, 60 * 2)) return false;
            if (!Tap("RACE AGAIN") || !WaitForScreen("Race")) return false;
        }
        return false;
    }
};

TEST_F(CampaignPlay, EveryTrackWonAtGoldFromANewAccount) {
    const int tierCount = int(EnvNumber("TANDOR_CAMPAIGN_TIERS", 1));
    // A run that beats the record as well as the best plays the post-race flag's record badge on
    // a badge that is switched off by then; it shows nothing, and says so in the log.
    static const std::string recordBadge = ProgressionLineFlag::MiniFlagTransitionPBToNewWR;
    ExpectLogged(recordBadge);
    ASSERT_TRUE(StartNewGame());
    // The title data is read anew at every launch, so the campaign's order is copied first.
    struct Tier {
        std::string Id;
        int RequiredDriverLevel;
        std::vector<std::pair<std::string, int>> Tracks; ///< Id and unlock cost.
    };
    std::vector<Tier> campaign;
    for (const auto& [tierId, tier] : Title().Tiers) {
        if (int(campaign.size()) >= tierCount) break;
        campaign.push_back({tierId, tier.RequiredDriverLevel, {}});
        for (const std::string& trackId : tier.Tracks)
            campaign.back().Tracks.emplace_back(trackId, Title().FindTrack(trackId)->UnlockCurrencyCost);
    }
    for (const Tier& tier : campaign) {
        const std::string& tierId = tier.Id;
        bool firstGold = true;
        for (const auto& [trackId, cost] : tier.Tracks) {
            bool won = false;
            // Twelve race sessions at most, and as many days of missions as the keys take.
            for (int sessions = 0, waits = 0; sessions < 12 && waits < 30 && !won && !HasFatalFailure();) {
                ASSERT_GE(Player().Level, tier.RequiredDriverLevel)
                    << tierId << " needs driver level " << tier.RequiredDriverLevel << ", reached "
                    << Player().Level << " after every track before it at gold";
                const PlayerData::TrackResult* result = Player().TryGetTrackResult(trackId);
                const bool locked = cost > 0 && !(result && result->Unlocked);
                if (locked && Balance(Globals::CurrencyId_Track) < cost) {
                    // Track keys come from the day's missions; once they are all claimed, the
                    // next day brings more.
                    if (!ClaimMissions() && !EarnMissions()) NextDay();
                    ++waits;
                    continue;
                }
                if (Balance(Globals::CurrencyId_Tickets) == 0) {
                    WaitForTicket();
                    ++waits;
                    continue;
                }
                ++sessions;
                ASSERT_TRUE(OpenTrack(trackId)) << trackId << " cannot be opened from the list";
                const bool fast = RaceToGold(trackId);
                ASSERT_TRUE(ToHub());
                result = Player().TryGetTrackResult(trackId);
                won = result && result->Medal == Medal::Gold;
                EXPECT_EQ(won, fast) << trackId << ": the server's medal and the run disagree";
            }
            ASSERT_TRUE(won) << trackId << " was never won at gold";
            std::printf("%s gold on day %d, driver level %d, %d track keys, %d tickets\n", trackId.c_str(),
                        mDay, Player().Level, Balance(Globals::CurrencyId_Track),
                        Balance(Globals::CurrencyId_Tickets));
            if (firstGold) Screenshot("campaign-" + tierId + "-first-gold");
            firstGold = false;
        }
    }
}

// Two players on one server: the first wins gold on a track; the second, a new account on another
// device, finds the first on the world leaderboard and that gold among the first's medals.
TEST_F(CampaignPlay, ASecondPlayerSeesTheFirstsGoldOnTheLeaderboard) {
    ASSERT_TRUE(StartNewGame());
    const std::string trackId = Title().Tiers.begin()->second.Tracks.front();
    ASSERT_TRUE(OpenTrack(trackId));
    ASSERT_TRUE(RaceToGold(trackId));
    ASSERT_TRUE(ToHub());
    // A driver who has not chosen a name is listed under a name made from the account id.
    const std::string first =
        fmt::format(LeaderboardResult::SafeNameFormat, Menu::Session(App())->Id.substr(0, 5));
    const int firstXP = Player().Points;
    ASSERT_FALSE(first.empty());

    Quit();
    DeviceId = "play-device-2";
    Engine::DataFolder::Set(Server().Dir.Path / "device-2");
    std::filesystem::create_directories(Server().Dir.Path / "device-2");
    Launch();
    ASSERT_TRUE(StartNewGame());
    ASSERT_NE(Menu::Session(App())->Id.substr(0, 5), first.substr(7)) << "the two accounts share a name";
    ASSERT_TRUE(Tap("LEADERBOARDS"));
    ASSERT_TRUE(WaitForScreen("Leaderboard"));
    Seconds(2);
    // Below the computer drivers, the standings around this player show the first.
    auto* board = Engine::Resources::Load<LeaderboardController>("screens/Leaderboard");
    ASSERT_TRUE(board && board->TypedView() && board->TypedView()->DisplayToggle);
    TapButton(*board->TypedView()->DisplayToggle->_button);
    Pump([&] { return FindText(first) != nullptr; }, 60 * 5);
    Seconds(1);
    Screenshot("two-players-leaderboard");
    ASSERT_NE(FindText(first), nullptr)
        << "the first player (" << first << ", " << firstXP << " XP) is not on the leaderboard";

    // Their row opens their profile, which counts the gold.
    LeaderboardEntryWidget* row = nullptr;
    for (Engine::SceneObject* at = FindText(first); at && !row; at = at->Parent())
        row = at->GetComponent<LeaderboardEntryWidget>();
    ASSERT_TRUE(row && row->_button && row->_profileButton);
    TapButton(*row->_button);
    Engine::Button* profile = row->_profileButton.TryGet();
    ASSERT_TRUE(Pump(
        [&] {
            const std::vector<Engine::Button*> hittable = VisibleButtons();
            return std::find(hittable.begin(), hittable.end(), profile) != hittable.end();
        },
        120));
    TapButton(*profile);
    ASSERT_TRUE(WaitForScreen("PlayerDetails"));
    Seconds(1);
    EXPECT_NE(FindText(first), nullptr);
    EXPECT_NE(FindText("1 / 16"), nullptr) << "the gold is not counted";
    Screenshot("two-players-profile");
    ASSERT_TRUE(Tap("SKILL RATING  >"));
    ASSERT_TRUE(WaitForScreen("PlayerMedals"));
    Seconds(1);
    Screenshot("two-players-medals");
}

} // namespace
} // namespace Tandor::Testing
