/*
 * Pins down what one frame does and in which order: hooks, component callbacks, resumed tasks and
 * main-thread jobs write to a shared journal or counter that is compared after a known number of
 * frames. Time comes from a clock the test controls, so frame counts, fixed steps and delays have
 * exact expected values. The tests also cover hooks that throw or remove themselves, long stalls,
 * and a frame started from within another.
 */
#include "SceneFixture.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Task.h"

using namespace Engine;
using namespace Engine::Testing;
using Journal = std::vector<std::string>;

namespace {
class FrameLoopTest : public SceneFixture {};

struct PhaseProbe : Component {
    // Not owned, and null until a test sets it; the callbacks write through it unchecked, so an
    // enabled probe needs it before its first frame.
    Journal* Out = nullptr;
    void FixedUpdate() override { Out->push_back("component fixed"); }
    void Update() override { Out->push_back("component update"); }
    void LateUpdate() override { Out->push_back("component late"); }
};
} // namespace

TEST_F(FrameLoopTest, PhasesRunInTheFrameOrder) {
    // Listed out of frame order, so the expected journal can only come from the phases and not
    // from the order of registration.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Drawing, "drawing"},      {FramePhase::Input, "input"},
        {FramePhase::EndOfFrame, "end hook"},  {FramePhase::Timelines, "timelines"},
        {FramePhase::FixedStep, "fixed hook"}, {FramePhase::Layout, "layout"},
        {FramePhase::LateUpdate, "late hook"}, {FramePhase::Update, "update hook"},
    };
    for (auto& [phase, name] : phases)
        FrameLoop::AddHook(phase, [this, name = name] { Entries.push_back(name); });
    auto& probe = SceneObject::Create().AddComponent<PhaseProbe>();
    probe.Out = &Entries;
    // These coroutines take the journal as a parameter and capture nothing, so a suspended task
    // never depends on its lambda object still being alive.
    auto fixed = [](Journal& out) -> Task {
        for (;;) {
            co_await NextFixedStep();
            out.push_back("fixed task");
        }
    };
    auto frame = [](Journal& out) -> Task {
        for (;;) {
            co_await NextFrame();
            out.push_back("frame task");
        }
    };
    auto end = [](Journal& out) -> Task {
        for (;;) {
            co_await EndOfFrame();
            out.push_back("end task");
        }
    };
    // Started in the reverse of the order in which they are expected to resume.
    probe.StartTask(end(Entries));
    probe.StartTask(frame(Entries));
    probe.StartTask(fixed(Entries));
    Frame();
    // Drops the first frame's entries: that frame runs no fixed step, while the next one passes
    // through every phase.
    Entries.clear();
    MainThreadQueue::Main().Post([this] { Entries.push_back("main-thread job"); });
    Frame();
    EXPECT_EQ(Entries, (Journal{"input", "component fixed", "fixed hook", "fixed task", "main-thread job",
                                "update hook", "component update", "frame task", "timelines",
                                "component late", "late hook", "layout", "drawing", "end hook", "end task"}));
}

TEST_F(FrameLoopTest, HooksOrderAndRemoveThemselves) {
    FrameLoop::HookId self = 0;
    self = FrameLoop::AddHook(FramePhase::Update, [&] {
        Entries.push_back("once");
        FrameLoop::RemoveHook(self);
    });
    // The order of -1 puts this hook ahead of the one registered before it; hooks of equal order
    // run as registered.
    FrameLoop::AddHook(
        FramePhase::Update, [&] { Entries.push_back("early"); }, -1);
    FrameLoop::AddHook(FramePhase::Update, [] { throw std::runtime_error("hook failed"); });
    FrameLoop::AddHook(FramePhase::Update, [&] { Entries.push_back("late"); });
    Frames(2);
    EXPECT_EQ(Entries, (Journal{"early", "once", "late", "early", "late"}));
    // The throwing hook logs one error in each of the two frames and stays registered, and "late"
    // still runs after it.
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(FrameLoopTest, MinutesOfFramesOnAManualClock) {
    FrameLoop::SetTargetFrameRate(60);
    int fixedSteps = 0;
    FrameLoop::AddHook(FramePhase::FixedStep, [&] { ++fixedSteps; });
    int64_t resumedAt = 0;
    auto& host = SceneObject::Create().AddComponent<PhaseProbe>();
    // Out stays null in this test, so the probe's callbacks must not run; a task on a disabled
    // component still does.
    host.SetEnabled(false);
    auto wait = [&]() -> Task {
        co_await WaitSeconds(90);
        resumedAt = Time::FrameCount();
    };
    host.StartTask(wait());
    // The first frame adds no time, hence the extra one: 10800 further frames at 60 per second
    // make 180 seconds. Likewise the 90-second wait ends in frame 90 * 60 + 1 = 5401.
    FrameLoop::RunFrames(3 * 60 * 60 + 1);
    EXPECT_NEAR(Time::Seconds(), 180.0, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 180.0, 1e-6);
    EXPECT_EQ(fixedSteps, 180 * Time::FixedStepRate);
    EXPECT_EQ(resumedAt, 90 * 60 + 1);
}

TEST_F(FrameLoopTest, TimeScaleAndStallsBoundTheFixedSteps) {
    int fixedSteps = 0;
    FrameLoop::AddHook(FramePhase::FixedStep, [&] {
        ++fixedSteps;
        EXPECT_TRUE(Time::InFixedStep());
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 120);
    });
    Frame();
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(fixedSteps, 0) << "a stopped clock runs no fixed step";
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 120);

    Time::SetTimeScale(1);
    Clock.Advance(3600); // a stall of an hour
    Frame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
    // 40 steps of 1/120 second cover a third of a second; the rest of the hour is dropped, not
    // caught up later in a burst of steps.
    EXPECT_EQ(fixedSteps, 40);
    EXPECT_FALSE(Time::InFixedStep());
    Time::SetTimeScale(-2);
    // A negative scale is clamped to zero, so time never runs backwards.
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(FrameLoopTest, AFrameInsideAFrameIsRefused) {
    FrameLoop::AddHook(FramePhase::Update, [] { FrameLoop::RunFrame(); });
    Frames(2);
    // The inner RunFrame advances no frame count and logs one error per outer frame.
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_EQ(Errors().size(), 2u);
}
