/*
 * Drives coroutine helpers for chaining routines and loading scenes, and checks the lifetime of
 * singletons. Routines are started on a host component and moved on by stepping frames; the order
 * of events is read from the Entries journal or from counters raised in callbacks. Singleton state
 * is static, so the test that uses it resets it at both ends.
 */
#include "engine/scene/SceneFixture.h"

#include "framework/Singleton.h"
#include "framework/tandor/RoutineUtils.h"
#include "framework/tandor/SceneUtils.h"

using namespace Engine;
using Journal = std::vector<std::string>;

namespace {
class SceneUtilsTest : public Engine::Testing::SceneFixture {
protected:
    // The object is kept across loads so that a routine running on it survives the scene change
    // the routine itself brings about.
    Component& Host() {
        SceneObject& object = SceneObject::Create("host");
        SceneManager::KeepAcrossLoads(object);
        return object.AddComponent<Plain>();
    }
    struct Plain : Component {};
};

struct Settings : Vantle::Singleton<Settings> {};
} // namespace

namespace Tandor {
// Lives in a named namespace because the test expects the qualified type name in the name of the
// object made for it.
struct Audio : Vantle::Singleton<Audio> {};
} // namespace Tandor

TEST_F(SceneUtilsTest, ChainRunsEachRoutineWhenItsTurnComes) {
    // The name is taken by value so that it lives in the coroutine frame across the wait. The
    // lambda must outlive its coroutines, as they reach Entries through its captured pointer.
    auto step = [this](std::string name) -> Task {
        Entries.push_back(name + " made");
        co_await NextFrame();
        Entries.push_back(name + " done");
    };
    // The empty factory in the middle has to be skipped without costing a frame: a and b wait one
    // frame each, so both are done after two frames only if b is made in the frame in which a
    // ends.
    std::vector<Tandor::RoutineUtils::RoutineFactory> routines{
        [&] { return step("a"); }, {}, [&] { return step("b"); }};
    TaskHandle chain = Host().StartTask(Tandor::RoutineUtils::ChainRoutines(routines));
    EXPECT_EQ(Entries, (Journal{"a made"}));
    Frames(2);
    EXPECT_EQ(Entries, (Journal{"a made", "a done", "b made", "b done"}));
    EXPECT_FALSE(chain.IsRunning());

    TaskHandle empty = Host().StartTask(Tandor::RoutineUtils::ChainRoutines({}));
    EXPECT_FALSE(empty.IsRunning()) << "an empty chain ends at its first step";
}

TEST_F(SceneUtilsTest, FinishActionRunsOnceTheSceneIsActive) {
    SceneManager::RegisterScene("Race", [](Scene&) { SceneObject::Create("Race root"); });
    bool finishedLoaded = false;
    int finishes = 0;
    // What the callback sees is recorded while it runs; checking after the frames would not show
    // that the scene was already active at that moment.
    Host().StartTask(Tandor::SceneUtils::LoadSceneAsynchronously("Race", false, [&] {
        ++finishes;
        finishedLoaded =
            Tandor::SceneUtils::SceneIsLoaded("Race") && SceneManager::Find("Race root") != nullptr;
    }));
    EXPECT_FALSE(Tandor::SceneUtils::SceneIsLoaded("Race"));
    Frames(5);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(finishedLoaded);

    // No scene is registered under this name, so the count stays at 1 and one error is logged.
    Host().StartTask(Tandor::SceneUtils::LoadSceneAsynchronously("Missing", true, [&] { ++finishes; }));
    Frames(3);
    EXPECT_EQ(finishes, 1) << "a failed load is not reported as finished";
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SceneUtilsTest, SeveralScenesActivateInOrder) {
    // Each scene's builder writes its name when it runs, which makes Entries the record of
    // activation order.
    for (const char* name : {"Track", "Lighting", "Props"})
        SceneManager::RegisterScene(name,
                                    [this, name = std::string(name)](Scene&) { Entries.push_back(name); });
    bool loaded = false;
    Host().StartTask(
        Tandor::SceneUtils::LoadScenesAsynchronously({"Track", "Lighting", "Props"}, [&] { loaded = true; }));
    Frames(5);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Entries, (Journal{"Track", "Lighting", "Props"}));
    for (const char* name : {"Track", "Lighting", "Props"})
        EXPECT_TRUE(Tandor::SceneUtils::SceneIsLoaded(name));
}

TEST_F(SceneUtilsTest, SingletonIsFoundOrMadeAndNotRemadeWhileShuttingDown) {
    Settings::Reset();
    Tandor::Audio::Reset();
    Settings& placed = SceneObject::Create("placed").AddComponent<Settings>();
    EXPECT_EQ(Settings::Instance(), &placed);
    Object::Destroy(&placed.GetSceneObject()); // its scene going is no shutdown
    Frame();
    ASSERT_NE(Settings::Instance(), nullptr);
    EXPECT_NE(Settings::Instance()->GetSceneObject().Name, "placed");
    EXPECT_FALSE(Settings::ShuttingDown());

    Tandor::Audio* audio = Tandor::Audio::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetSceneObject().Name, "Tandor::Audio (Singleton)");
    EXPECT_EQ(audio->GetSceneObject().GetScene(), &SceneManager::KeptScene());
    EXPECT_EQ(Tandor::Audio::Instance(), audio);

    // Unlike the placed object above, this one lives in the kept scene; its end counts as
    // shutdown, and Instance() then gives null instead of making a new one.
    Object::Destroy(&audio->GetSceneObject());
    Frame();
    EXPECT_TRUE(Tandor::Audio::ShuttingDown());
    EXPECT_EQ(Tandor::Audio::Instance(), nullptr);
    Settings::Reset();
    Tandor::Audio::Reset();
}
