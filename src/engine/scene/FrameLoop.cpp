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
    std::shared_ptr<std::function<void()>> Call; ///< Shared so a hook may remove itself mid-call.
};
std::vector<HookEntry>& Hooks() {
    static std::vector<HookEntry> hooks;
    return hooks;
}
FrameLoop::HookId sNextHookId = 1;
} // namespace

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    if (!hook) return 0;
    auto& hooks = Hooks();
    auto at = std::upper_bound(hooks.begin(), hooks.end(), std::make_pair(phase, order),
                               [](const std::pair<FramePhase, int>& key, const HookEntry& e) {
                                   return key.first != e.Phase ? key.first < e.Phase : key.second < e.Order;
                               });
    HookId id = sNextHookId++;
    hooks.insert(at, {id, phase, order, std::make_shared<std::function<void()>>(std::move(hook))});
    return id;
}

bool FrameLoop::RemoveHook(HookId id) {
    auto& hooks = Hooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [id](const HookEntry& e) { return e.Id == id; });
    if (it == hooks.end()) return false;
    hooks.erase(it);
    return true;
}

void FrameLoop::RunHooks(FramePhase phase) {
    // A snapshot of this phase's hooks: added or removed ones take effect from the next phase.
    std::vector<std::pair<HookId, std::shared_ptr<std::function<void()>>>> due;
    for (const HookEntry& entry : Hooks())
        if (entry.Phase == phase) due.emplace_back(entry.Id, entry.Call);
    for (auto& [id, call] : due) {
        auto& hooks = Hooks();
        bool present =
            std::any_of(hooks.begin(), hooks.end(), [id = id](const HookEntry& e) { return e.Id == id; });
        if (!present) continue;
        try {
            (*call)();
        } catch (...) {
            detail::LogException("a frame hook", std::current_exception());
        }
    }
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
    if (sTargetFrameRate > 0 && sHasFrame) WaitUntil(sLastFrameStart + 1.0 / sTargetFrameRate);
    sLastFrameStart = Clock::MonotonicSeconds();
    sHasFrame = true;
    Time::BeginFrame();

    auto& components = detail::ComponentLists::Instance();
    auto& tasks = detail::TaskScheduler::Instance();
    RunHooks(FramePhase::Input);
    SceneManager::Tick();
    components.RunPendingStarts();

    while (Time::NextFixedStep()) {
        components.RunFixedUpdates();
        RunHooks(FramePhase::FixedStep);
        tasks.Resume(detail::TaskWait::Kind::FixedStep);
    }
    Time::EndFixedSteps();

    MainThreadQueue::Main().Drain();
    RunHooks(FramePhase::Update);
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
    detail::TaskScheduler::Instance().Clear();
    SceneManager::Reset();
    Object::FlushDestroyed();
    detail::ComponentLists::Instance().Clear();
    Hooks().clear();
    sTargetFrameRate = 0;
    sHasFrame = false;
    Time::Reset();
}

} // namespace Engine
