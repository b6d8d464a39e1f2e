// Fifty races in a row on one track, each loaded, driven and closed as the game does between
// races: what a race leaves behind must not pile up.
#include "tools/DriveSession.h"

#include "engine/scene/ComponentLists.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace Tandor::Tools {
namespace {

TEST(RaceRepeat, FiftyRacesInARowLeaveNoComponentsOrMemoryBehind) {
    auto race = [] {
        std::string error;
        std::unique_ptr<DriveSession> session = DriveSession::Open("usa_easy_01", error);
        ASSERT_TRUE(session) << error;
        session->StartRace("Repeat", "");
        for (int step = 0; step < 240; ++step)
            session->Step();
        session->ResetToGrid();
        for (int step = 0; step < 60; ++step)
            session->Step();
        session->FinishRace();
    };
    const auto& lists = Engine::detail::ComponentLists::Instance();
    // The first races fill caches (content, meshes, the collision library) that stay for good.
    race();
    race();
    const size_t liveAfterWarmUp = lists.LiveCount();
    const size_t scenesAfterWarmUp = Engine::SceneManager::SceneCount();
    const size_t heapAfterWarmUp = mallinfo2().uordblks;
    for (int i = 2; i < 50; ++i) {
        race();
        ASSERT_EQ(lists.LiveCount(), liveAfterWarmUp) << "after race " << i + 1;
        ASSERT_EQ(Engine::SceneManager::SceneCount(), scenesAfterWarmUp) << "after race " << i + 1;
    }
    // A leak of even one small object graph a race (a car, a ghost, a track) is far above this.
    const double grownKiB = (double(mallinfo2().uordblks) - double(heapAfterWarmUp)) / 1024.0;
    EXPECT_LT(grownKiB, 256.0) << "the heap grew by " << grownKiB << " KiB over 48 races";
}

} // namespace
} // namespace Tandor::Tools
