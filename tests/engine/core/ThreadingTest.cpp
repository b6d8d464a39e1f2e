/*
 * Exercises handing work between threads, replacing the clock and sharing a stack. Pool workers
 * run the jobs, but their completions wait in a MainThreadQueue until a thread calls Drain. Tests
 * therefore call WaitIdle before reading what workers did, and Drain before reading what
 * completions did.
 */
#include "engine/core/Clock.h"
#include "engine/core/ConcurrentStack.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Engine;

TEST(MainThreadQueue, DrainRunsEarlierJobsInOrderAndDefersJobsTheyPost) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        // Posted while the queue is draining, so this job waits for the next Drain; otherwise a
        // job that reposts itself could keep one Drain running forever.
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([] { throw std::runtime_error("one job fails"); });
    queue.Post([&] { order.push_back(2); });
    LogCapture capture;
    // The throwing job counts among the three and is logged, and the job behind it still runs.
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(capture.Count(LogType::Exception, "one job fails"), 1);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(WorkerPool, CompletionsRunOnTheDrainingThread) {
    MainThreadQueue queue;
    WorkerPool pool(3, queue);
    // Atomic because several workers increment it; the results vector needs no lock, as
    // completions append to it on the draining thread.
    std::atomic<int> worked = 0;
    std::vector<int> results;
    std::exception_ptr failure;
    const auto mainThread = std::this_thread::get_id();
    bool completedOnMain = true;
    for (int i = 0; i < 20; ++i)
        pool.Run(
            [i, &worked] {
                ++worked;
                return i * i;
            },
            [&](int r) {
                completedOnMain = completedOnMain && std::this_thread::get_id() == mainThread;
                results.push_back(r);
            });
    // An exception in the work goes to the third callback, and the result callback must not run.
    pool.Run([]() -> int { throw std::logic_error("bad"); }, [](int) { FAIL(); },
             [&](std::exception_ptr e) { failure = e; });
    pool.WaitIdle();
    EXPECT_EQ(worked, 20);
    EXPECT_TRUE(results.empty()); // nothing completes until the main thread drains
    queue.Drain();
    EXPECT_EQ(results.size(), 20u);
    EXPECT_TRUE(completedOnMain);
    // The failure callback has to have run in Drain by now, since rethrowing a null exception_ptr
    // is undefined.
    EXPECT_THROW(std::rethrow_exception(failure), std::logic_error);
}

TEST(Clock, ManualClockReplacesTheCurrentOneForAScope) {
    ManualClock manual(DateTime(2026, 6, 1), 10);
    {
        ScopedClock scope(manual);
        manual.Advance(90);
        // The manual clock starts at 10 seconds, so advancing by 90 gives 100, and the same step
        // moves UTC from midnight to 00:01:30.
        EXPECT_DOUBLE_EQ(Clock::MonotonicSeconds(), 100);
        EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 6, 1, 0, 1, 30));
        EXPECT_EQ(DateTime::UtcNow(), Clock::UtcNow());
        EXPECT_THROW(manual.Advance(-1), std::invalid_argument);
    }
    // Leaving the scope must take the manual clock out of use, as it is a local that would
    // otherwise dangle.
    EXPECT_EQ(&Clock::Current() == &manual, false);
    // The system clock reads today's date.
    EXPECT_GE(Clock::UtcNow().Year(), 2024);
}

TEST(ConcurrentStack, TakesPushesFromManyThreadsAndPopsNewestFirst) {
    ConcurrentStack<std::string> stack;
    {
        WorkerPool pool(4);
        for (int i = 0; i < 400; ++i)
            pool.Run([&stack] { stack.Push("line"); });
        // The count is exact only once all 400 pushes are done; a lost update between threads
        // would leave it short.
        pool.WaitIdle();
    }
    EXPECT_EQ(stack.Count(), 400u);
    stack.Clear();
    stack.Push("old");
    stack.Push("new");
    EXPECT_EQ(stack.TryPop(), "new");
    EXPECT_EQ(stack.TryPop(), "old");
    EXPECT_FALSE(stack.TryPop().has_value());
}
