/*
 * Collects jobs under a mutex and runs them on the thread that drains the queue. The main thread's
 * id is kept once for the whole process, and only draining the main queue can fill it in
 * implicitly.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <atomic>

namespace Engine {

namespace {

std::atomic<std::thread::id> sMainThread{};

} // namespace

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue* queue = new MainThreadQueue(); // outlives threads still posting at exit
    return *queue;
}

void MainThreadQueue::Post(Job job) {
    // Calling an empty std::function would throw, so it is not queued.
    if (!job) return;
    std::lock_guard lock(mMutex);
    mJobs.push_back(std::move(job));
}

size_t MainThreadQueue::Drain() {
    if (this == &Main() && sMainThread.load() == std::thread::id())
        sMainThread.store(std::this_thread::get_id());
    // Swapping the list out lets jobs run unlocked, so they can call Post without deadlock.
    std::vector<Job> jobs;
    {
        std::lock_guard lock(mMutex);
        jobs.swap(mJobs);
    }
    for (Job& job : jobs) {
        try {
            job();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    return jobs.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mMutex);
    return mJobs.size();
}

void MainThreadQueue::SetMainThread(std::thread::id id) {
    sMainThread.store(id);
}

// False on every thread until an id is set, as a default id matches no running thread.
bool MainThreadQueue::IsMainThread() {
    return sMainThread.load() == std::this_thread::get_id();
}

} // namespace Engine
