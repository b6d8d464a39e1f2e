/*
 * Starts coroutine tasks on components, steps frames by hand and checks when each task resumes and
 * when its frame is freed. Task bodies write to the journal they are given, mostly the shared
 * Entries, so the order of its lines is the order of execution. A Guard local in a body adds a
 * line when the coroutine frame is destroyed, which shows the end of a task that never returns.
 * The tests cover ending by owner, by StopTask, from inside the task and by exception, then the
 * waits and their clocks.
 */
#include "SceneFixture.h"

#include "engine/scene/Task.h"
#include "engine/scene/TaskScheduler.h"

using namespace Engine;
using namespace Engine::Testing;
using Journal = std::vector<std::string>;

namespace {
class TaskTest : public SceneFixture {
protected:
    // Each call makes a new scene object, so two calls in one test give two separate owners.
    Component& Owner(const char* name = "owner") { return SceneObject::Create(name).AddComponent<Host>(); }
    struct Host : Component {};
};

/// Counts how many frames it has lived; its guard notes when the frame goes.
struct Guard {
    Journal& Out;
    ~Guard() { Out.push_back("frame freed"); }
};

// The parameters are references kept in the coroutine frame, so the journal and the counter must
// outlive the task. The loop has no exit, so the guard's line can come only from the frame being
// destroyed from outside.
Task Counter(Journal& out, int& ticks) {
    Guard guard{out};
    out.push_back("started");
    for (;;) {
        co_await NextFrame();
        ++ticks;
    }
}
} // namespace

TEST_F(TaskTest, RunsToItsFirstWaitInsideStart) {
    int ticks = 0;
    Component& owner = Owner();
    TaskHandle handle = owner.StartTask(Counter(Entries, ticks));
    EXPECT_EQ(Entries, (Journal{"started"}));
    EXPECT_TRUE(handle.IsRunning());
    Frames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TaskTest, GoesOnWhileDisabledOrInactiveAndEndsWithItsOwner) {
    int ticks = 0;
    Component& owner = Owner();
    TaskHandle handle = owner.StartTask(Counter(Entries, ticks));
    owner.SetEnabled(false);
    Frame();
    owner.GetSceneObject().SetActive(false);
    Frame();
    EXPECT_EQ(ticks, 2);

    // Two ticks have been counted by now, one while disabled and one while inactive. The frames
    // run after this must leave the count at 2, or a dead task was resumed.
    Object::Destroy(&owner.GetSceneObject());
    EXPECT_FALSE(handle.IsRunning()) << "ends at once, not at the end of the frame";
    EXPECT_EQ(Entries.back(), "frame freed");
    Frames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TaskTest, OwnerDestroyedByAnotherComponentMidWait) {
    int ticks = 0;
    Component& owner = Owner("victim");
    owner.StartTask(Counter(Entries, ticks));
    auto& killer = SceneObject::Create("killer").AddComponent<Recorder>(Entries, "killer");
    Handle<Component> victim = owner;
    // The handle is captured by value and tests false once its object is gone, so the first frame
    // destroys the victim and the two later frames do nothing.
    killer.OnUpdate = [victim](Recorder&) {
        if (victim) Object::DestroyImmediate(&victim->GetSceneObject());
    };
    Frames(3);
    EXPECT_EQ(ticks, 0) << "the killer's update runs before tasks resume";
    EXPECT_EQ(std::count(Entries.begin(), Entries.end(), "frame freed"), 1);
}

// The body is still running when its owner goes, so its frame can't be freed on the spot. It runs
// on to its next wait, which is why "after destroy" comes before "frame freed" and "never" is not
// reached.
TEST_F(TaskTest, ATaskCanDestroyItsOwnObjectAndStopItself) {
    Component& owner = Owner();
    auto selfDestruct = [](Component& self, Journal& out) -> Task {
        Guard guard{out};
        co_await NextFrame();
        Object::Destroy(&self.GetSceneObject());
        out.push_back("after destroy");
        co_await NextFrame();
        out.push_back("never");
    };
    owner.StartTask(selfDestruct(owner, Entries));
    Frames(3);
    EXPECT_EQ(Entries, (Journal{"after destroy", "frame freed"}));

    Component& other = Owner("other");
    TaskHandle handle;
    // The handle is taken by reference because StartTask returns it only after the body has run to
    // its first wait. Reading it before that wait would see the empty handle; after it, the
    // assignment below has been made.
    auto stopSelf = [](Component& self, TaskHandle& me, Journal& out) -> Task {
        co_await NextFrame();
        self.StopTask(me);
        out.push_back("stopped self");
        co_await NextFrame();
        out.push_back("never");
    };
    handle = other.StartTask(stopSelf(other, handle, Entries));
    Frames(3);
    EXPECT_EQ(Entries.back(), "stopped self");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, StopTaskIgnoresOtherOwnersTasks) {
    int ticks = 0;
    Component& a = Owner("a");
    Component& b = Owner("b");
    TaskHandle handle = a.StartTask(Counter(Entries, ticks));
    b.StopTask(handle);
    EXPECT_TRUE(handle.IsRunning());
    a.StopTask(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Entries.back(), "frame freed");
}

TEST_F(TaskTest, NestedTasksRunInlineAndPassExceptionsUp) {
    auto child = [](Journal& out, bool fail) -> Task {
        out.push_back("child begins");
        co_await NextFrame();
        if (fail) throw std::runtime_error("child failed");
        out.push_back("child ends");
    };
    // This lambda captures child by reference, and captures live in the closure, not in the
    // coroutine frame. The closure must therefore outlive the task, as a named local does here.
    auto parent = [&](Journal& out) -> Task {
        co_await child(out, false);
        out.push_back("parent after first");
        try {
            co_await child(out, true);
        } catch (const std::exception& e) {
            out.push_back(std::string("caught ") + e.what());
        }
        co_await NextFrame();
        out.push_back("parent ends");
    };
    TaskHandle handle = Owner().StartTask(parent(Entries));
    EXPECT_EQ(Entries, (Journal{"child begins"}));
    // One frame ends the first child, returns to the parent and starts the second child up to its
    // wait, all without a further frame between them.
    Frame();
    EXPECT_EQ(Entries, (Journal{"child begins", "child ends", "parent after first", "child begins"}));
    // The first of these frames throws in the child and is caught as entry 4, counting from 0; the
    // second ends the parent. Since the exception was caught, no error is logged.
    Frames(2);
    EXPECT_EQ(Entries.back(), "parent ends");
    EXPECT_EQ(Entries[4], "caught child failed");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TaskTest, AnUncaughtExceptionEndsOnlyItsTask) {
    int ticks = 0;
    auto failing = []() -> Task {
        co_await NextFrame();
        // The throw comes after a wait, so it happens while a frame resumes tasks and not inside
        // StartTask. The counter on the same owner must still tick in both frames.
        throw std::runtime_error("task blew up");
    };
    Component& owner = Owner();
    TaskHandle bad = owner.StartTask(failing());
    owner.StartTask(Counter(Entries, ticks));
    Frames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(ticks, 2);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("task blew up"), std::string::npos);
}

TEST_F(TaskTest, WaitsResumeInTheirPhase) {
    Component& owner = Owner();
    auto waits = [](Journal& out) -> Task {
        co_await NextFixedStep();
        out.push_back("fixed step at frame " + std::to_string(Time::FrameCount()));
        co_await EndOfFrame();
        out.push_back("end of frame " + std::to_string(Time::FrameCount()));
        co_await WaitUntil([] { return true; });
        out.push_back("condition that holds does not wait");
        int checks = 0; // the first check is made at once, then one per frame
        // The counter is a local in the coroutine frame, so the reference stays good across waits.
        // The checks fall at the end of frame 2, then in frames 3 and 4, and the third one
        // succeeds.
        co_await WaitUntil([&checks] { return ++checks == 3; });
        out.push_back("condition at frame " + std::to_string(Time::FrameCount()));
    };
    owner.StartTask(waits(Entries));
    Frames(6);
    EXPECT_EQ(Entries, (Journal{"fixed step at frame 2", "end of frame 2",
                                "condition that holds does not wait", "condition at frame 4"}));
}

TEST_F(TaskTest, ScaledAndRealSecondsFollowTheirClocks) {
    Component& owner = Owner();
    int64_t scaledFrame = 0, realFrame = 0;
    auto scaled = [&]() -> Task {
        co_await WaitSeconds(1);
        scaledFrame = Time::FrameCount();
    };
    auto real = [&]() -> Task {
        co_await WaitRealSeconds(1);
        realFrame = Time::FrameCount();
    };
    // At 10 frames a second each frame is 0.1 s. Both tasks start after frame 1, so one real
    // second ends at frame 1 + 10 = 11, and at half speed a scaled second takes 1 / 0.05 = 20
    // frames and ends at 21.
    FrameLoop::SetTargetFrameRate(10);
    Frame(); // frame 1, time 0
    Time::SetTimeScale(0.5f);
    owner.StartTask(scaled());
    owner.StartTask(real());
    Frames(30);
    EXPECT_EQ(realFrame, 11) << "ten frames of 0.1 s";
    EXPECT_EQ(scaledFrame, 21) << "twenty frames at half speed";
}

TEST_F(TaskTest, StoppingDuringANestedWaitFreesTheWholeChain) {
    auto inner = [](Journal& out) -> Task {
        Guard guard{out};
        for (;;)
            co_await NextFrame();
    };
    auto outer = [&](Journal& out) -> Task {
        Guard guard{out};
        co_await inner(out);
    };
    Component& owner = Owner();
    TaskHandle handle = owner.StartTask(outer(Entries));
    Frame();
    // The handle names the outer task only, while the wait in progress belongs to the inner one.
    // Both guards must write, or the inner frame was leaked.
    owner.StopTask(handle);
    EXPECT_EQ(Entries, (Journal{"frame freed", "frame freed"}));
}
