/*
 * Runs a frame as a fixed sequence of hook phases, component passes, task resumes and deferred
 * destruction, all on static state. Hooks live in one list sorted by phase and order, from which
 * each phase takes its own snapshot. RunFrame first waits for its due time and starts the frame's
 * time, then walks the phases; Reset tears the same state down.
 */
#include "engine/scene/FrameLoop.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/ComponentLists.h"
#include "engine/scene/LogException.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace Engine {

namespace {
struct HookEntry {
    FrameLoop::HookId Id;
    FramePhase Phase;
    int Order;
    std::function<void()> Call;
    bool Removed = false;
};
// Shared so that a hook may remove itself, or another, in the middle of its phase.
std::vector<std::shared_ptr<HookEntry>>& Hooks() {
    static std::vector<std::shared_ptr<HookEntry>> hooks;
    return hooks;
}
FrameLoop::HookId sNextHookId = 1;
} // namespace

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    if (!hook) return 0;
    auto& hooks = Hooks();
    // The search lands behind entries of equal phase and order, which keeps ties in the order
    // added: among Update hooks of order 0, 0 and 5, a new one of order 0 goes third, before the
    // 5.
    auto at =
        std::upper_bound(hooks.begin(), hooks.end(), std::make_pair(phase, order),
                         [](const std::pair<FramePhase, int>& key, const std::shared_ptr<HookEntry>& e) {
                             return key.first != e->Phase ? key.first < e->Phase : key.second < e->Order;
                         });
    HookId id = sNextHookId++;
    hooks.insert(at, std::make_shared<HookEntry>(HookEntry{id, phase, order, std::move(hook)}));
    return id;
}

bool FrameLoop::RemoveHook(HookId id) {
    auto& hooks = Hooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [id](const auto& e) { return e->Id == id; });
    if (it == hooks.end()) return false;
    (*it)->Removed = true;
    // The flag has to be set as well as the entry erased, since a snapshot in RunHooks may still
    // hold the entry and looks at the flag just before calling it.
    hooks.erase(it);
    return true;
}

void FrameLoop::RunHooks(FramePhase phase) {
    // A snapshot of this phase's hooks: one added now waits for the next frame. The scratch list
    // keeps its capacity, so a frame allocates nothing here once the hooks are in.
    static std::vector<std::shared_ptr<HookEntry>> due;
    due.clear();
    for (const auto& entry : Hooks())
        if (entry->Phase == phase) due.push_back(entry);
    for (size_t i = 0; i < due.size(); ++i) {
        std::shared_ptr<HookEntry> entry = due[i];
        if (entry->Removed) continue;
        try {
            entry->Call();
        } catch (...) {
            detail::LogException("a frame hook", std::current_exception());
        }
    }
    due.clear();
}

void FrameLoop::WaitUntil(double seconds) {
    double remaining = seconds - Clock::MonotonicSeconds();
    if (remaining <= 0) return;
    // A manual clock stands still unless moved: waiting on it is moving it, which is what lets a
    // test run minutes of frames in a moment.
    if (auto* manual = dynamic_cast<ManualClock*>(&Clock::Current())) {
        manual->Advance(remaining);
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

void FrameLoop::RunFrame() {
    // A nested frame would clear and refill the static list that RunHooks may be walking at that
    // moment.
    if (sInFrame) {
        Log::Error("a frame was asked for from inside a frame; it is skipped");
        return;
    }
    sInFrame = true;
    // The destructor lowers the flag on every way out, so an exception that escapes the frame does
    // not block the frames after it.
    struct FrameEnd {
        ~FrameEnd() { sInFrame = false; }
    } frameEnd;
    // The first frame, also after Reset, has no earlier start to pace from and runs at once. At 50
    // frames per second, a frame begun at 10.00 makes the next wait until 10.02. The base is the
    // actual start, so time lost by a late frame is not won back by shorter ones.
    if (sTargetFrameRate > 0 && sHasFrame) WaitUntil(sLastFrameStart + 1.0 / sTargetFrameRate);
    sLastFrameStart = Clock::MonotonicSeconds();
    sHasFrame = true;
    Time::BeginFrame();

    auto& components = detail::ComponentLists::Instance();
    auto& tasks = detail::TaskScheduler::Instance();
    RunHooks(FramePhase::Input);
    SceneManager::Tick();
    // Components that went live since the last pass get Start here, ahead of their first
    // FixedUpdate.
    components.RunPendingStarts();

    while (Time::NextFixedStep()) {
        components.RunFixedUpdates();
        RunHooks(FramePhase::FixedStep);
        tasks.Resume(detail::TaskWait::Kind::FixedStep);
    }
    Time::EndFixedSteps();

    MainThreadQueue::Main().Drain();
    RunHooks(FramePhase::Update);
    // A second pass for components that went live during the fixed steps, the main-thread jobs or
    // the Update hooks, so that their Start still comes before their first Update.
    components.RunPendingStarts();
    components.RunUpdates();
    tasks.Resume(detail::TaskWait::Kind::NextFrame);

    RunHooks(FramePhase::Timelines);
    components.RunLateUpdates();
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Drawing);
    RunHooks(FramePhase::EndOfFrame);
    tasks.Resume(detail::TaskWait::Kind::EndOfFrame);

    Object::FlushDestroyed();
}

void FrameLoop::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i)
        RunFrame();
}

void FrameLoop::Reset() {
    // Tasks go first, so none is left waiting on scenes that are about to unload. The component
    // lists are cleared only after the flush, because Clear drops entries without calling
    // anything.
    detail::TaskScheduler::Instance().Clear();
    SceneManager::Reset();
    Object::FlushDestroyed();
    detail::ComponentLists::Instance().Clear();
    Hooks().clear();
    sTargetFrameRate = 0;
    // This makes the next RunFrame skip its wait, so the old value in sLastFrameStart is not used
    // for pacing.
    sHasFrame = false;
    Time::Reset();
}

} // namespace Engine
