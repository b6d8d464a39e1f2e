/// A C++20 coroutine run by the frame loop for a component. A task runs to its first wait inside
/// `Component::StartTask`, goes on while its owner is merely disabled, and ends when the owner is
/// destroyed or when it is stopped by its handle.
///
///     Task Blink(Renderer& r) {
///         for (;;) { r.SetEnabled(!r.Enabled()); co_await WaitSeconds(0.5f); }
///     }
///
/// Awaiting another `Task` runs it inline, as part of this one, and resumes here when it ends; an
/// exception it throws comes out of the `co_await`. An exception that leaves the outermost task
/// ends that task only, and is logged.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

namespace detail {
struct TaskRecord;
}

class Task {
public:
    struct promise_type {
        std::coroutine_handle<> Continuation; ///< The task awaiting this one, if nested.
        std::exception_ptr Error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (mHandle) mHandle.destroy();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (mHandle) mHandle.destroy();
    }

    /// False for a default-made or already started task.
    bool Valid() const { return static_cast<bool>(mHandle); }

    /// Awaiting a task runs it as part of the awaiting one.
    struct NestedAwaiter {
        Handle Child;
        bool await_ready() const noexcept { return !Child || Child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
        void await_resume() const {
            if (Child && Child.promise().Error) std::rethrow_exception(Child.promise().Error);
        }
    };
    NestedAwaiter operator co_await() const& noexcept { return {mHandle}; }
    NestedAwaiter operator co_await() const&& noexcept { return {mHandle}; }

    /// Gives up the coroutine frame; the scheduler owns it from then on.
    Handle Release() { return std::exchange(mHandle, {}); }

private:
    explicit Task(Handle handle) : mHandle(handle) {}
    Handle mHandle;
};

/// Identifies a started task; stays valid (and false) after the task has ended.
struct TaskHandle {
    uint64_t Id = 0;
    /// True while the task has not ended nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const TaskHandle&) const = default;
};

namespace detail {
/// What a suspended task waits for. The frame loop resumes it in the phase the kind names.
struct TaskWait {
    enum class Kind { Nothing, NextFrame, ScaledSeconds, RealSeconds, Condition, EndOfFrame, FixedStep };
    Kind What = Kind::Nothing;
    double Until = 0;            ///< For the seconds kinds: scaled or real-time seconds.
    int64_t AfterFrame = 0;      ///< Not resumed in this frame or before.
    std::function<bool()> Ready; ///< For conditions.
};

/// The base of every awaitable that hands a wait to the scheduler.
struct WaitAwaiter {
    TaskWait Wait;
    /// A condition that already holds lets the task go on without waiting.
    bool await_ready() const { return Wait.What == TaskWait::Kind::Condition && Wait.Ready(); }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resumes in the update phase of the next frame.
detail::WaitAwaiter NextFrame();
/// Resumes once this many seconds of scaled time have passed (at least one frame later).
detail::WaitAwaiter WaitSeconds(float seconds);
/// The same in real time, whatever the time scale.
detail::WaitAwaiter WaitRealSeconds(float seconds);
/// Goes on at once when the condition holds; otherwise checks it in each later frame's update
/// phase and resumes once it holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
/// Resumes after drawing, before deferred destruction, in this frame.
detail::WaitAwaiter EndOfFrame();
/// Resumes right after the next fixed step.
detail::WaitAwaiter NextFixedStep();

} // namespace Engine
