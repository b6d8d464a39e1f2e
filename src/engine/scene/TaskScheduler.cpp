/*
 * Runs coroutine tasks on behalf of components. Start puts a record in mTasks and steps it to its
 * first wait; later, Resume walks the list for one phase and steps the records that Due accepts.
 * While a task runs, sRunning points to its record, which is how the awaiters store the next wait
 * and the coroutine to resume. Stopping only sets a flag, and Purge frees records once no walk or
 * step is in progress.
 */
#include "engine/scene/TaskScheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/LogException.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Engine {

using detail::TaskScheduler;
using detail::TaskWait;

// Passes control straight to the awaiting coroutine, which becomes the leaf again. With none
// waiting, the no-op handle returns control to Step, and the finished frame stays suspended so
// that its result can be read.
std::coroutine_handle<>
Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> done) noexcept {
    std::coroutine_handle<> next = done.promise().Continuation;
    if (!next) return std::noop_coroutine();
    if (auto* record = TaskScheduler::Running()) record->Leaf = next;
    return next;
}

std::coroutine_handle<> Task::NestedAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    Child.promise().Continuation = parent;
    // The child is now the innermost coroutine, so the next resume must go to it and not to the
    // parent.
    if (auto* record = TaskScheduler::Running()) record->Leaf = Child;
    return Child;
}

bool TaskHandle::IsRunning() const {
    return Id != 0 && TaskScheduler::Instance().IsRunning(Id);
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<> waiting) {
    TaskRecord* record = TaskScheduler::Running();
    if (record == nullptr) {
        // Only the scheduler resumes tasks, so this means a coroutine of another kind awaited a
        // task's wait. Nothing would ever resume it; say so rather than hang silently.
        Log::Error("a task wait was awaited outside a running task");
        return;
    }
    record->Leaf = waiting;
    record->Wait = std::move(Wait);
    // Stamped when the task suspends, so a wait made in frame 7 is first considered in frame 8 by
    // the kinds that check it.
    record->Wait.AfterFrame = Time::FrameCount();
}

detail::WaitAwaiter NextFrame() {
    return {{TaskWait::Kind::NextFrame}};
}

detail::WaitAwaiter WaitSeconds(float seconds) {
    // The deadline is fixed when this is called: at 10.0 seconds, a wait of 0.5 ends at 10.5.
    // Negative lengths count as zero and still cost a frame.
    return {{TaskWait::Kind::ScaledSeconds, Time::Seconds() + std::max(0.0f, seconds)}};
}

detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {{TaskWait::Kind::RealSeconds, Time::RealtimeSinceStartup() + std::max(0.0f, seconds)}};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    // An empty function would throw when called, so it counts as a condition that holds.
    if (!condition) condition = [] { return true; };
    return {{TaskWait::Kind::Condition, 0, 0, std::move(condition)}};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    // Checked here because the lambda below is never empty itself and would hide an empty
    // condition from WaitUntil.
    if (!condition) return WaitUntil({});
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

detail::WaitAwaiter EndOfFrame() {
    return {{TaskWait::Kind::EndOfFrame}};
}

detail::WaitAwaiter NextFixedStep() {
    return {{TaskWait::Kind::FixedStep}};
}

namespace detail {

TaskRecord::~TaskRecord() {
    // Destroying the outermost frame also destroys the Task objects living in it, and with them
    // the nested frames.
    if (Root) Root.destroy();
}

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler scheduler;
    return scheduler;
}

TaskHandle TaskScheduler::Start(Component& owner, Task task) {
    if (!task.Valid()) {
        Log::Error("cannot start an empty or already started task");
        return {};
    }
    if (owner.IsDestroyed()) {
        Log::Error("cannot start a task on a destroyed component");
        return {};
    }
    auto record = std::make_unique<TaskRecord>();
    record->Id = mNextId++;
    record->Owner = &owner;
    record->OwnerLife = owner.Life();
    record->Root = task.Release();
    record->Leaf = record->Root;
    TaskRecord& started = *record;
    mTasks.push_back(std::move(record));
    // Copied before the step, since Purge may free the record if the task ends at once. The
    // reference itself outlives growth of mTasks, which moves only the owning pointers.
    uint64_t id = started.Id;
    Step(started);
    Purge();
    return {id};
}

void TaskScheduler::Stop(uint64_t id, const Component* owner) {
    // A task that stops itself runs on to its next suspension, because its record is kept while
    // Running is set. A null owner matches any owner.
    for (auto& record : mTasks)
        if (record->Id == id && (owner == nullptr || record->Owner == owner)) record->Stopped = true;
    Purge();
}

void TaskScheduler::StopOwnedBy(const Component& owner) {
    for (auto& record : mTasks)
        if (record->Owner == &owner) record->Stopped = true;
    Purge();
}

bool TaskScheduler::IsRunning(uint64_t id) const {
    for (const auto& record : mTasks)
        if (record->Id == id) return !record->Stopped && !record->Root.done();
    return false;
}

size_t TaskScheduler::Count() const {
    return std::count_if(mTasks.begin(), mTasks.end(),
                         [](auto& r) { return !r->Stopped && !r->Root.done(); });
}

// Frame times summed in floating point fall a hair short of round numbers; a microsecond of
// slack keeps a two-second wait from costing an extra frame.
constexpr double kSecondsSlack = 1e-6;

// NextFrame stands for the whole update phase, which also serves the timed and condition waits. A
// running task is refused, since resuming a coroutine that is not suspended is undefined.
bool TaskScheduler::Due(const TaskRecord& record, TaskWait::Kind kind) const {
    const TaskWait& wait = record.Wait;
    if (record.Stopped || record.Running || record.Root.done()) return false;
    bool updatePhase = kind == TaskWait::Kind::NextFrame;
    switch (wait.What) {
    case TaskWait::Kind::Nothing:
        return false;
    case TaskWait::Kind::NextFrame:
        return updatePhase && Time::FrameCount() > wait.AfterFrame;
    case TaskWait::Kind::ScaledSeconds:
        return updatePhase && Time::FrameCount() > wait.AfterFrame &&
               Time::Seconds() + kSecondsSlack >= wait.Until;
    case TaskWait::Kind::RealSeconds:
        return updatePhase && Time::FrameCount() > wait.AfterFrame &&
               Time::RealtimeSinceStartup() + kSecondsSlack >= wait.Until;
    case TaskWait::Kind::Condition:
        // Says only that the condition may be checked now; Resume calls it.
        return updatePhase && Time::FrameCount() > wait.AfterFrame;
    case TaskWait::Kind::EndOfFrame:
        // No frame check, so a wait made during update is served at the end of that same frame.
        return kind == TaskWait::Kind::EndOfFrame;
    case TaskWait::Kind::FixedStep:
        return kind == TaskWait::Kind::FixedStep;
    }
    return false;
}

void TaskScheduler::Resume(TaskWait::Kind kind) {
    // Holds Purge back, so that indices and records stay put while tasks start and stop others.
    ++mWalkDepth;
    // Tasks started during the walk have just run to their first wait; they wait for the next.
    size_t count = mTasks.size();
    for (size_t i = 0; i < count && i < mTasks.size(); ++i) {
        TaskRecord& record = *mTasks[i];
        if (!Due(record, kind)) continue;
        if (record.Wait.What == TaskWait::Kind::Condition) {
            bool ready = false;
            try {
                ready = record.Wait.Ready();
            } catch (...) {
                detail::LogException("the wait condition of a task", std::current_exception());
                // A condition that throws ends its own task, and the walk goes on.
                record.Stopped = true;
                continue;
            }
            if (!ready) continue;
        }
        Step(record);
    }
    --mWalkDepth;
    Purge();
}

void TaskScheduler::Step(TaskRecord& record) {
    // Checked before every resume, as the coroutine may use its owner as soon as it goes on.
    if (record.OwnerLife == nullptr || !record.OwnerLife->Alive()) {
        record.Stopped = true;
        return;
    }
    // Steps nest when a running task starts another. Restoring the outer record lets the first
    // task's next wait land on its own record.
    TaskRecord* outer = sRunning;
    sRunning = &record;
    record.Running = true;
    // If the coroutine suspends without setting a new wait, Nothing remains and Due never picks
    // it.
    record.Wait = {};
    ++mWalkDepth;
    record.Leaf.resume();
    --mWalkDepth;
    record.Running = false;
    sRunning = outer;
    if (record.Root.done()) {
        // A nested task's exception is rethrown in the one awaiting it, so only what leaves the
        // outermost task is logged here.
        if (record.Root.promise().Error) detail::LogException("a task", record.Root.promise().Error);
        record.Stopped = true;
    }
}

void TaskScheduler::Purge() {
    if (mWalkDepth > 0) return;
    std::vector<std::unique_ptr<TaskRecord>> ended;
    // Stable, so the remaining tasks keep resuming in the order they were started.
    auto keep = std::stable_partition(mTasks.begin(), mTasks.end(),
                                      [](auto& r) { return !(r->Stopped && !r->Running); });
    std::move(keep, mTasks.end(), std::back_inserter(ended));
    mTasks.erase(keep, mTasks.end());
    // Frames go only now: their locals' destructors may start or stop other tasks.
    ++mWalkDepth;
    ended.clear();
    --mWalkDepth;
    if (std::any_of(mTasks.begin(), mTasks.end(), [](auto& r) { return r->Stopped && !r->Running; })) Purge();
}

void TaskScheduler::Clear() {
    for (auto& record : mTasks)
        record->Stopped = true;
    // Moved to a local first, so calls made by dying frames work on mTasks and not on the vector
    // being destroyed.
    std::vector<std::unique_ptr<TaskRecord>> all = std::move(mTasks);
    mTasks.clear();
    all.clear();
}

} // namespace detail
} // namespace Engine
