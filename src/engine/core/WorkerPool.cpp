/*
 * Runs queued jobs on a fixed set of threads, taking them from the front of one queue guarded by
 * mMutex. Run wakes a worker, which counts itself in mBusy while the job runs outside the lock.
 * WaitIdle sleeps until the queue is empty and mBusy is zero.
 */
#include "engine/core/WorkerPool.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

WorkerPool::WorkerPool(int threads, MainThreadQueue& completions) : mCompletions(completions) {
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns the resulting
    // -1 into 1. Eight cores give 7, cut to 4.
    if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
    mThreads.reserve(threads);
    for (int i = 0; i < threads; ++i)
        mThreads.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    for (std::thread& t : mThreads)
        t.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool;
    return pool;
}

void WorkerPool::Run(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mMutex);
        mQueue.push_back(std::move(work));
    }
    mWake.notify_one();
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mMutex);
    mIdle.wait(lock, [this] { return mQueue.empty() && mBusy == 0; });
}

void WorkerPool::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mMutex);
            mWake.wait(lock, [this] { return mStopping || !mQueue.empty(); });
            if (mQueue.empty()) return; // stopping, and the queue is finished
            job = std::move(mQueue.front());
            mQueue.pop_front();
            // Raised under the same lock as the pop, so WaitIdle cannot see an empty queue and no
            // busy worker while this job is still to run.
            ++mBusy;
        }
        try {
            job();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        job = nullptr; // release captures before reporting idle
        {
            std::lock_guard lock(mMutex);
            --mBusy;
            if (mQueue.empty() && mBusy == 0) mIdle.notify_all();
        }
    }
}

} // namespace Engine
