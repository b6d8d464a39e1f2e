/*
 * Follows scenes from registration through loading, activation and unloading, and checks the
 * searches that run across all loaded scenes. Builders put recorders into their scenes, and these
 * write hooks into the fixture's journal, so a test can read the order of events afterwards.
 * Asynchronous loads advance only when a test runs frames, while immediate loads finish within the
 * call. Several tests hold a load back through its activation flag to look at the state just
 * before the switch.
 */
#include "SceneFixture.h"

#include "engine/scene/Task.h"

using namespace Engine;
using namespace Engine::Testing;
using Journal = std::vector<std::string>;

namespace {
class SceneManagerTest : public SceneFixture {
protected:
    /// A scene named `name` with one recorder on a root of the same name.
    void Register(const std::string& name) {
        // The builder runs after Register has returned, so it keeps its own copy of the name and
        // reaches the journal through the fixture.
        SceneManager::RegisterScene(
            name, [this, name](Scene&) { SceneObject::Create(name).AddComponent<Recorder>(Entries, name); });
    }
};

// Has no hooks; it gives the searches a type to look for and lets a plain object run a task.
struct Marker : Component {};
} // namespace

TEST_F(SceneManagerTest, SingleLoadIsHeldAtNineTenthsUntilAllowed) {
    Register("Menu");
    Register("Race");
    SceneManager::LoadSceneNow("Menu");
    SceneObject& app = SceneObject::Create("App");
    app.AddComponent<Recorder>(Entries, "app");
    SceneManager::KeepAcrossLoads(app);
    Frame();
    // Drops what Menu and App logged while starting, so the checks below see only hooks from the
    // load itself.
    Entries.clear();

    auto operation = SceneManager::LoadSceneAsync("Race");
    operation->AllowSceneActivation = false;
    EXPECT_EQ(operation->Progress(), 0.0f);
    // More frames do not help a held load: progress stops at 0.9 and the old scene stays loaded.
    Frames(5);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Menu"));

    operation->AllowSceneActivation = true;
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Menu"));
    EXPECT_EQ(&SceneManager::GetActiveScene(), operation->GetScene());
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
    ASSERT_NE(SceneManager::Find("App"), nullptr) << "kept objects outlive the load";

    // The old scene goes before the new one wakes; the new one starts in the frame it arrives.
    Journal raceFrame(Entries.begin(), Entries.end());
    // Gives the position of an entry's first occurrence, or the journal's size if it is absent.
    // The chain of comparisons ends below that size, which proves that each entry in it was really
    // logged.
    auto at = [&](const char* entry) {
        return std::find(raceFrame.begin(), raceFrame.end(), entry) - raceFrame.begin();
    };
    EXPECT_LT(at("Menu:OnDestroy"), at("Race:Awake"));
    EXPECT_LT(at("Race:Awake"), at("Race:Start"));
    EXPECT_LT(at("Race:Start"), at("Race:Update"));
    EXPECT_LT(at("Race:Update"), static_cast<long>(raceFrame.size()));
    // The kept object is not even switched off and on again during the change of scene.
    EXPECT_EQ(std::count(raceFrame.begin(), raceFrame.end(), "app:OnDisable"), 0);
}

TEST_F(SceneManagerTest, LoadsActivateInTheOrderAsked) {
    Register("A");
    Register("B");
    auto first = SceneManager::LoadSceneAsync("A", LoadSceneMode::Additive);
    auto second = SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    // Only the first load is held; the second is free to activate but must not overtake it.
    first->AllowSceneActivation = false;
    Frames(2);
    EXPECT_FLOAT_EQ(second->Progress(), 0.9f);
    EXPECT_FALSE(second->IsDone()) << "waits behind the held load";
    first->AllowSceneActivation = true;
    // Releasing the first load lets both activate within this one frame.
    Frame();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(SceneManager::GetSceneAt(0)->Name, "A");
    EXPECT_EQ(SceneManager::GetSceneAt(1)->Name, "B");
    EXPECT_EQ(SceneManager::GetActiveScene().Name, "A") << "additive loads leave the active scene";
}

TEST_F(SceneManagerTest, AdditiveUnloadRunsDestructionHooks) {
    Register("Base");
    Register("Extra");
    SceneManager::LoadSceneNow("Base");
    Scene* extra = SceneManager::LoadSceneNow("Extra", LoadSceneMode::Additive);
    ASSERT_NE(extra, nullptr);
    // The raw pointer must not be used once the scene is unloaded; the handle can still be asked
    // and then tests false.
    Handle<Scene> handle = extra;
    std::vector<std::string> unloaded;
    SceneManager::SceneUnloaded().Add([&](Scene& s) { unloaded.push_back(s.Name); });

    auto operation = SceneManager::UnloadSceneAsync(*extra);
    EXPECT_TRUE(handle) << "unloading waits for the next frame";
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(handle);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Extra"}));
    EXPECT_EQ(std::count(Entries.begin(), Entries.end(), "Extra:OnDestroy"), 1);
    EXPECT_EQ(std::count(Entries.begin(), Entries.end(), "Base:OnDestroy"), 0);
}

TEST_F(SceneManagerTest, UnknownOrFailingScenesAreReported) {
    // An unknown name still yields an operation, already done and failed, so callers can check it
    // without a null test or a frame.
    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_EQ(missing->GetScene(), nullptr);
    EXPECT_EQ(Errors().size(), 1u);

    SceneManager::RegisterScene("Broken", [](Scene&) {
        // Made before the throw, so the test can tell whether a failed build is rolled back.
        SceneObject::Create("half");
        throw std::runtime_error("builder broke");
    });
    auto broken = SceneManager::LoadSceneAsync("Broken");
    Frame();
    EXPECT_TRUE(broken->IsDone());
    EXPECT_FALSE(broken->Succeeded());
    EXPECT_NE(SceneManager::Find("half"), nullptr) << "what was built stays";
    // Stops the test if the second error is absent, since the next line indexes it.
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[1].find("builder broke"), std::string::npos);
}

TEST_F(SceneManagerTest, LoadersServeNamesWithoutABuilder) {
    SceneManager::AddLoader([](std::string_view name) -> SceneManager::SceneBuilder {
        // An empty builder means that this loader does not know the name.
        if (!name.starts_with("baked/")) return {};
        // The name arrives as a view, so the builder, which outlives this call, takes its own
        // string.
        return [n = std::string(name)](Scene&) { SceneObject::Create(n + " root"); };
    });
    EXPECT_TRUE(SceneManager::HasScene("baked/track1"));
    EXPECT_FALSE(SceneManager::HasScene("track1"));
    SceneManager::LoadSceneNow("baked/track1");
    EXPECT_NE(SceneManager::Find("baked/track1 root"), nullptr);
}

TEST_F(SceneManagerTest, ATaskDrivesALoadFromAKeptObject) {
    Register("Next");
    SceneObject& loader = SceneObject::Create("Loader");
    // The single load removes the scene the loader was made in; unless kept, the object would go
    // with it and the task could not reach its last line.
    SceneManager::KeepAcrossLoads(loader);
    bool finished = false;
    // A coroutine lambda reads its captures through the lambda object, so the lambda has to stay a
    // named local for as long as the task may resume.
    auto load = [&]() -> Task {
        auto operation = SceneManager::LoadSceneAsync("Next");
        operation->AllowSceneActivation = false;
        // A held load gets no further than 0.9, so waiting here for IsDone would never end.
        while (operation->Progress() < 0.9f)
            co_await NextFrame();
        Entries.push_back("ready");
        operation->AllowSceneActivation = true;
        co_await *operation;
        finished = SceneManager::IsSceneLoaded("Next");
    };
    loader.AddComponent<Marker>().StartTask(load());
    Frames(4);
    EXPECT_TRUE(finished);
    EXPECT_LT(std::find(Entries.begin(), Entries.end(), "ready"),
              std::find(Entries.begin(), Entries.end(), "Next:Awake"));
}

TEST_F(SceneManagerTest, QueriesWalkScenesInLoadOrderDepthFirst) {
    SceneManager::RegisterScene("First", [](Scene&) {
        SceneObject& root = SceneObject::Create("root");
        SceneObject& hidden = SceneObject::Create("target", &root);
        // Made before the deep target, this object would be the first match in depth-first order;
        // only being inactive makes the search pass it over.
        hidden.SetActive(false);
        hidden.Tag = "RaceEvent";
        SceneObject& deep = SceneObject::Create("deep", &root);
        SceneObject::Create("target", &deep).Tag = "RaceEvent";
        root.AddComponent<Marker>().Name = "first root";
        deep.AddComponent<Marker>().Name = "first deep";
        hidden.AddComponent<Marker>().Name = "hidden";
    });
    SceneManager::RegisterScene("Second", [](Scene&) {
        SceneObject& target = SceneObject::Create("target");
        target.Tag = "RaceEvent";
        target.AddComponent<Marker>().Name = "second";
    });
    SceneManager::LoadSceneNow("First");
    SceneManager::LoadSceneNow("Second", LoadSceneMode::Additive);

    SceneObject* target = SceneManager::Find("target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Parent()->Name, "deep") << "inactive objects are passed over";
    // Three objects carry the tag, but the hidden one is left out, which leaves one in each scene.
    EXPECT_EQ(SceneManager::FindAllWithTag("RaceEvent").size(), 2u);
    EXPECT_EQ(SceneManager::FindWithTag("RaceEvent"), target);
    std::vector<std::string> names;
    for (Marker* m : SceneManager::FindComponents<Marker>())
        names.push_back(m->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"first root", "first deep", "second"}));
    EXPECT_EQ(SceneManager::FindComponent<Marker>()->Name, "first root");
}

TEST_F(SceneManagerTest, CompletionsComeSynchronouslyOrSkipAGoneAsker) {
    Register("Level");
    auto failed = SceneManager::LoadSceneAsync("Unknown");
    // Each callback adds its own amount, so the sum shows which ones ran: 1 for the failed load,
    // 10 for the asker's and 1000 for the unbound one, giving 1 + 1000 = 1001.
    int calls = 0;
    failed->OnCompleted([&](AsyncOperation& op) { calls += op.Succeeded() ? 100 : 1; });
    EXPECT_EQ(calls, 1) << "already done: called at once";

    SceneObject& asker = SceneObject::Create("asker");
    auto operation = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    operation->OnCompleted(asker, [&](AsyncOperation&) { calls += 10; });
    operation->OnCompleted([&](AsyncOperation&) { calls += 1000; });
    // Destroy makes the asker count as gone at once, before the load completes, so the callback
    // tied to it is skipped.
    Object::Destroy(&asker);
    Frames(2);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(calls, 1001);
}

TEST_F(SceneManagerTest, ABuilderCanAskForMoreScenes) {
    Register("Lighting");
    Register("Props");
    SceneManager::RegisterScene("Track", [](Scene&) {
        SceneObject::Create("Track root");
        // Expected to leave one error, yet Lighting is loaded and Track survives, so the request
        // is met without replacing the scene being built.
        SceneManager::LoadSceneNow("Lighting"); // a single load would unload the track mid-build
        SceneManager::LoadSceneAsync("Props", LoadSceneMode::Additive);
    });
    auto track = SceneManager::LoadSceneAsync("Track");
    Frame();
    EXPECT_TRUE(track->IsDone());
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Track"));
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Lighting"));
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Props")) << "asked for during the build: ready next frame";
    Frame();
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Props"));
}
