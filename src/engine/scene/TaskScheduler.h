/// Runs the tasks of all components: starts them, resumes each in the frame phase its wait names,
/// and ends them when stopped or when their owner is destroyed.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <memory>
#include <vector>

namespace Engine {
class Component;
}

namespace Engine::detail {

struct TaskRecord {
    uint64_t Id = 0;
    Component* Owner = nullptr;
    std::shared_ptr<ObjectLife> OwnerLife;
    Task::Handle Root;
    std::coroutine_handle<> Leaf; ///< The innermost coroutine of a nested chain, which waits.
    TaskWait Wait;
    bool Stopped = false;
    bool Running = false;

    ~TaskRecord();
};

class TaskScheduler {
public:
    static TaskScheduler& Instance();

    TaskHandle Start(Component& owner, Task task);
    /// Ends a task; its frame goes at once, or when it next suspends if it is running now.
    void Stop(uint64_t id, const Component* owner = nullptr);
    void StopOwnedBy(const Component& owner);
    bool IsRunning(uint64_t id) const;
    size_t Count() const;

    /// Resumes every task whose wait is of `kind` and is due, in start order.
    void Resume(TaskWait::Kind kind);
    /// The record of the task running now, for awaitables; null outside a task.
    static TaskRecord* Running() { return sRunning; }

    /// Ends every task at once; for a full engine reset.
    void Clear();

private:
    bool Due(const TaskRecord& record, TaskWait::Kind kind) const;
    void Step(TaskRecord& record);
    void Purge();

    std::vector<std::unique_ptr<TaskRecord>> mTasks;
    uint64_t mNextId = 1;
    int mWalkDepth = 0;
    static inline TaskRecord* sRunning = nullptr;
};

} // namespace Engine::detail
