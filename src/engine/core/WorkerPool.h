/// A fixed set of threads that run background work, with completions handed back to the main
/// thread's queue.
#pragma once

#include "engine/core/MainThreadQueue.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine {

class WorkerPool {
public:
    /// threads 0 picks a count from the machine's cores (1 to 4).
    explicit WorkerPool(int threads = 0, MainThreadQueue& completions = MainThreadQueue::Main());
    /// Finishes the work already queued, then joins the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// The pool shared by the whole program.
    static WorkerPool& Shared();

    /// Runs work on a worker; an exception it throws is logged.
    void Run(std::function<void()> work);

    /// Runs work on a worker, then done(result) on the main thread. When work throws, failed gets
    /// the exception on the main thread instead (logged when there is no failed).
    template <typename Work, typename Done>
    void Run(Work work, Done done, std::function<void(std::exception_ptr)> failed = {}) {
        using Result = std::invoke_result_t<Work&>;
        MainThreadQueue* queue = &mCompletions;
        Run([queue, work = std::move(work), done = std::move(done), failed = std::move(failed)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>) {
                    work();
                    queue->Post(std::move(done));
                } else {
                    auto result = std::make_shared<Result>(work());
                    queue->Post([done = std::move(done), result]() mutable { done(std::move(*result)); });
                }
            } catch (...) {
                std::exception_ptr error = std::current_exception();
                queue->Post([failed = std::move(failed), error] {
                    if (failed)
                        failed(error);
                    else
                        std::rethrow_exception(error);
                });
            }
        });
    }

    /// Blocks until every queued and running job has finished: how a test waits without sleeping.
    void WaitIdle();

    int ThreadCount() const { return static_cast<int>(mThreads.size()); }

private:
    void WorkerLoop();

    MainThreadQueue& mCompletions;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<std::function<void()>> mQueue;
    int mBusy = 0;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
};

} // namespace Engine
