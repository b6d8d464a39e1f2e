// Races in a row on one track, driven by the autopilot through the real screens: from the pre-race
// card into the race, to the finish, through the results to the post-race screen and into the
// next race. After the first few, neither the memory the process holds nor the number of live
// scene objects may keep growing. TANDOR_RACES sets how many (fifty for a long run).
#include "support/Allocations.h"
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Button.h"
#include "race/Player.h"
#include "race/RaceManager.h"
#include "race/hub/RaceComponents.h"
#include "race/vehicle/VehicleController.h"
#include "tools/Autopilot.h"
#include "track/SplineComponent.h"
#include "track/Track.h"

#include <fstream>
#include <optional>

namespace Tandor::Testing {
namespace {

/// Resident memory of this process, in MB.
double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::size_t CountObjects(const Engine::SceneObject& object) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        count += CountObjects(*object.GetChild(i));
    return count;
}

/// Every scene object alive in every loaded scene, the kept one included.
std::size_t LiveSceneObjects() {
    std::size_t count = 0;
    auto add = [&](const Engine::Scene& scene) {
        for (const Engine::SceneObject* root : scene.GetRootObjects())
            count += CountObjects(*root);
    };
    for (std::size_t i = 0; i < Engine::SceneManager::SceneCount(); ++i)
        if (const Engine::Scene* scene = Engine::SceneManager::GetSceneAt(i)) add(*scene);
    add(Engine::SceneManager::KeptScene());
    return count;
}

class RaceLoopPlay : public PlayWorld {
protected:
    RaceComponents* Hub() const {
        return App() ? dynamic_cast<RaceComponents*>(App()->GetObject("RaceComponents")) : nullptr;
    }

    void Hold(Engine::KeyCode key, bool down) {
        Engine::Input& input = Engine::Input::Main();
        if (down != input.GetKey(key)) down ? input.KeyDown(key) : input.KeyUp(key);
    }

    /// One frame's worth of a player's hands, the autopilot telling them what to hold; true once
    /// the race screen has gone. A car that the autopilot has wedged against a wall is restarted
    /// with R, as a player would.
    bool SteerOnce(std::optional<Tools::Autopilot>& pilot, int& stuckFrames) {
        Hold(Engine::KeyCode::R, false);
        if (!OnScreen("Race")) return true;
        RaceComponents* hub = Hub();
        if (!hub || !hub->RaceManager) return false;
        // Made once the race is under way, with the car on the grid: made earlier it could still
        // see the car where the last race ended.
        if (hub->RaceManager->Stage != RaceStage::Race) {
            pilot.reset();
            return false;
        }
        const VehicleController* car = hub->LocalPlayer() ? hub->LocalPlayer()->Controller() : nullptr;
        if (!pilot && hub->Track() && car) pilot.emplace(hub->Track()->NavigationSpline->Spline, *car);
        if (!pilot) return false;
        pilot->Drive();
        Hold(Engine::KeyCode::LeftArrow, pilot->Binding.SteeringValue < -0.3f);
        Hold(Engine::KeyCode::RightArrow, pilot->Binding.SteeringValue > 0.3f);
        Hold(Engine::KeyCode::Space, pilot->Binding.BrakeValue > 0.5f);
        stuckFrames = car->Velocity().Magnitude() < 0.5f ? stuckFrames + 1 : 0;
        if (stuckFrames > 60 * 4) {
            Hold(Engine::KeyCode::R, true);
            stuckFrames = 0;
            ++Restarts;
        }
        return false;
    }
    void LetGo() {
        for (Engine::KeyCode key : {Engine::KeyCode::LeftArrow, Engine::KeyCode::RightArrow,
                                    Engine::KeyCode::Space, Engine::KeyCode::R})
            Hold(key, false);
    }

    /// Drives from the countdown to the end of the race; false when the race does not end in time.
    bool DriveToTheEnd() {
        std::optional<Tools::Autopilot> pilot;
        int stuckFrames = 0;
        bool ended = Pump([&] { return SteerOnce(pilot, stuckFrames); }, 60 * 300);
        LetGo();
        return ended;
    }
    int Restarts = 0;

    /// From the results or the post-race screen into the next race of the session, or into a new
    /// session from the pre-race card (or the menu) once this one has closed.
    bool IntoTheNextRace() {
        auto waypoint = [&] {
            return OnScreen("Race") || OnScreen("PostRace") || OnScreen("PreRace") ||
                   OnScreen("TrackPreview");
        };
        for (int step = 0; step < 30; ++step) {
            if (OnScreen("Race")) return true;
            // The screen on top decides; those below it keep the focus too.
            const std::string screens = FocusedScreens();
            const std::string top =
                screens.substr(screens.rfind(", ") == std::string::npos ? 0 : screens.rfind(", ") + 2);
            if (ReadHelp()) {
                // A help page over the card (the first ticket's, say).
            } else if (top == "RaceResults") {
                PressKey(int(Engine::KeyCode::Space));
            } else if (top == "PostRace") {
                // The buttons come once the tally is done: until then, wait.
                Engine::Button* next = nullptr;
                for (const char* text : {"RACE AGAIN", "CONTINUE", "COLLECT XP"})
                    if (!next) next = FindButton(text);
                // Once the session is over, the way out of it.
                if (!next) next = FindButtonNamed("Exit");
                if (next) TapButton(*next);
            } else if (top == "PreRace") {
                if (Engine::Button* race = FindButton("RACE")) TapButton(*race);
            } else if (top == "TrackPreview") {
                if (!LoadToPreRace()) return false;
                continue;
            } else if (top == "Hub") {
                // A session that opened a tier ends on the menu: back to the same track.
                if (!OpenFirstTrackFromHub()) return false;
                continue;
            } else {
                // Daily missions, a level-up or reward splash on the way.
                Back();
            }
            Pump(waypoint, 600);
            Seconds(0.5);
        }
        return OnScreen("Race");
    }
};

TEST_F(RaceLoopPlay, RacesInARowDoNotGrowMemory) {
    const int races = int(EnvNumber("TANDOR_RACES", 4));
    ASSERT_TRUE(OpenFirstTrackPreview());
    Grant("QT", races + 5);
    ASSERT_TRUE(LoadToPreRace());

    // The first races fill caches (ghosts, pictures, sounds), and the first session's end loads
    // the menu screens it leads to; a long run is judged on its second half.
    const int settled = races >= 10 ? races / 2 : std::min(races, 2);
    double settledMB = 0, peakMB = 0;
    std::size_t settledObjects = 0, peakObjects = 0;
    for (int race = 1; race <= races; ++race) {
        if (!IntoTheNextRace()) {
            Screenshot("race-loop-no-way-on");
            std::string buttons;
            for (Engine::Button* b : VisibleButtons())
                buttons += b->GetSceneObject().Name + " ";
            FAIL() << "race " << race << ", at " << FocusedScreens() << "; buttons: " << buttons;
        }
        if (!DriveToTheEnd()) {
            Screenshot("race-loop-stuck");
            RaceComponents* hub = Hub();
            FAIL() << "race " << race << " did not end: stage "
                   << (hub && hub->RaceManager ? int(hub->RaceManager->Stage) : -1) << ", paused "
                   << (hub && hub->Paused) << ", race time "
                   << (hub && hub->RaceManager ? hub->RaceManager->CurrentRaceTime() : -1);
        }

        ASSERT_TRUE(Pump([&] { return OnScreen("RaceResults") || OnScreen("PostRace"); }, 600))
            << "after race " << race << ": " << FocusedScreens();
        Seconds(1);
        const double mb = ResidentMB();
        const std::size_t objects = LiveSceneObjects();
        if (race == settled) settledMB = mb, settledObjects = objects;
        if (race > settled) peakMB = std::max(peakMB, mb), peakObjects = std::max(peakObjects, objects);
    }
    if (races > settled) {
        EXPECT_LE(peakObjects, settledObjects) << "scene objects pile up from race to race";
        EXPECT_LT(peakMB - settledMB, 16.0) << "resident memory grew from " << settledMB << " MB";
    }
    std::printf("%d races (%d restarted): %.0f MB after race %d, at most %.0f MB later; %zu scene objects, "
                "at most %zu\n",
                races, Restarts, settledMB, settled, peakMB, settledObjects, peakObjects);
}

// Once a race is under way and its buffers have grown, a frame (the fixed steps, the car, the
// HUD's texts and bars, the ghost, the drawing) takes nothing from the heap.
TEST_F(RaceLoopPlay, ARaceFrameUnderWayAllocatesNothing) {
    ASSERT_TRUE(OpenFirstTrackPreview());
    Grant("QT", 5);
    ASSERT_TRUE(LoadToPreRace());
    ASSERT_TRUE(IntoTheNextRace());
    std::optional<Tools::Autopilot> pilot;
    int stuckFrames = 0;
    auto underWay = [&] {
        RaceComponents* hub = Hub();
        return hub && hub->RaceManager && hub->RaceManager->Stage == RaceStage::Race;
    };
    ASSERT_TRUE(Pump([&] { return SteerOnce(pilot, stuckFrames) || underWay(); }, 60 * 10));
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_FALSE(SteerOnce(pilot, stuckFrames));
        Frame();
    }
    int allocatingFrames = 0;
    long allocations = 0;
    for (int frame = 0; frame < 240 && underWay(); ++frame) {
        ASSERT_FALSE(SteerOnce(pilot, stuckFrames));
        CountAllocations count;
        Frame();
        allocatingFrames += count.Count() > 0;
        allocations += count.Count();
    }
    LetGo();
    EXPECT_EQ(allocations, 0) << "over " << allocatingFrames << " of 240 frames";
}

} // namespace
} // namespace Tandor::Testing
