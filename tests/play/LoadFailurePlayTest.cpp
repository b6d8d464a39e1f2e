// A race that cannot be loaded (its scene is gone, or its car) must not leave the player on the
// loading screen: the game says so, shows the track preview again, and a later try can still race.
// A tutorial track that cannot be loaded lets a new player into the menu instead.
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/race/PreviewRaceController.h"
#include "screens/tutorial/LoadFTUERaceController.h"

#include <functional>
#include <string>
#include <vector>

namespace Tandor::Testing {
namespace {

struct BrokenRace {
    const char* Name;
    std::vector<std::string> Logged;
    /// Breaks the track's race in the title data; returns what puts it right again.
    std::function<std::function<void()>(TitleData&, TitleData::Track&)> Break;
};

class LoadFailurePlay : public PlayWorld, public ::testing::WithParamInterface<BrokenRace> {};

TEST_P(LoadFailurePlay, ABrokenRaceShowsAnErrorAndGoesBackToThePreviewWhichCanStillRace) {
    ASSERT_TRUE(OpenFirstTrackPreview());
    auto* preview = Engine::Resources::Load<PreviewRaceController>("screens/TrackPreview");
    TitleData* title = Menu::Title(App());
    ASSERT_TRUE(preview && title);
    TitleData::Track& track = title->Tracks.at(preview->TrackId);
    const std::string menuScene = Engine::SceneManager::GetActiveScene().Name;
    std::function<void()> mend = GetParam().Break(*title, track);

    for (const std::string& line : GetParam().Logged)
        ExpectLogged(line);
    ASSERT_TRUE(Tap("GO TO RACE"));
    ASSERT_TRUE(Pump([&] { return OnScreen("TrackPreview") && FindButton("GO TO RACE"); }, 60 * 30))
        << FocusedScreens();
    EXPECT_NE(FindText("This track could not be loaded."), nullptr);
    Screenshot(std::string("load-failed-") + GetParam().Name);
    Seconds(1);
    EXPECT_FALSE(OnScreen("PreRace"));
    EXPECT_EQ(App()->GetObject("RaceComponents"), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name, menuScene);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName(track.SceneName), nullptr);

    mend();
    ASSERT_TRUE(LoadToPreRace()) << FocusedScreens();
    EXPECT_NE(App()->GetObject("RaceComponents"), nullptr);
}

using TutorialLoadFailurePlay = PlayWorld;

TEST_F(TutorialLoadFailurePlay, TheGameSaysSoAndTheNewPlayerGoesOnToTheMenu) {
    auto* loader = Engine::Resources::Load<LoadFTUERaceController>("screens/FTUELoad");
    ASSERT_NE(loader, nullptr);
    struct Mend {
        LoadFTUERaceController& Loader;
        std::string Scene = Loader._scene;
        ~Mend() { Loader._scene = Scene; }
    } mend{*loader};
    loader->_scene = "no-such-tutorial";
    ExpectLogged("no scene named");

    ASSERT_TRUE(WaitForScreen("SignIn"));
    ASSERT_TRUE(Tap("NEW GAME"));
    ASSERT_TRUE(Pump([&] { return FindText("This track could not be loaded.") != nullptr; }, 60 * 30))
        << FocusedScreens();
    Seconds(0.3);
    Screenshot("load-failed-tutorial");
    EXPECT_TRUE(ReadHelpUntil("Hub")) << FocusedScreens();
    EXPECT_EQ(App()->GetObject("RaceComponents"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Races, LoadFailurePlay,
    ::testing::Values(
        // Fails before anything of the menu goes.
        BrokenRace{"scene",
                   {"no scene named"},
                   [](TitleData&, TitleData::Track& track) -> std::function<void()> {
                       std::string scene = track.SceneName;
                       track.SceneName = "no-such-track";
                       return [&track, scene] { track.SceneName = scene; };
                   }},
        // Fails once the track scene has replaced the menu's.
        BrokenRace{"car",
                   {"no-such-car", "could not be wired"},
                   [](TitleData& title, TitleData::Track& track) -> std::function<void()> {
                       TitleData::Region& region = title.Regions.at(track.RegionId);
                       std::string car = region.VehicleId;
                       region.VehicleId = "no-such-car";
                       return [&region, car] { region.VehicleId = car; };
                   }}),
    [](const ::testing::TestParamInfo<BrokenRace>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Tandor::Testing
