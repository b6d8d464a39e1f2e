/// Work handed to the main thread from any thread, run when the frame loop drains the queue: the
/// way a background job or a network reply gets back to scene objects.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class MainThreadQueue {
public:
    using Job = std::function<void()>;

    /// The queue the frame loop drains once a frame.
    static MainThreadQueue& Main();

    /// Thread-safe; the job runs in a later Drain, never inside Post.
    void Post(Job job);

    /// Runs the jobs queued before the call, in posting order. Jobs they post wait for the next
    /// Drain, so a job that re-posts itself cannot stall a frame. An exception ends only its job
    /// and is logged. Returns the number of jobs run.
    size_t Drain();

    size_t Pending() const;

    /// The thread that drains the main queue: the first thread that called Drain on it, or the one
    /// set here.
    static void SetMainThread(std::thread::id id);
    static bool IsMainThread();

private:
    mutable std::mutex mMutex;
    std::vector<Job> mJobs;
};

} // namespace Engine
