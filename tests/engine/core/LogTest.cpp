/*
 * Checks how log entries reach registered callbacks: after the severity filter, from several
 * threads, and when a callback logs, unregisters itself or throws. LogCapture records what was
 * delivered, so it is created before the entries it should see.
 */
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Engine;

TEST(Log, FilterDropsLessSevereEntriesBeforeCallbacks) {
    LogCapture capture;
    Log::SetFilter(LogType::Error);
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    Log::Exception(std::out_of_range("bad index"));
    // The filter is shared by the whole process, so it is put back for later tests as well as for
    // the next line.
    Log::SetFilter(LogType::Info);
    Log::Info("back");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Message, "e");
    EXPECT_EQ(entries[1].Type, LogType::Exception);
    EXPECT_EQ(entries[1].Message, "std::out_of_range: bad index");
    EXPECT_EQ(entries[2].Message, "back");
}

TEST(Log, CallbacksSeeEveryThreadAndMaySafelyLogOrUnregister) {
    LogCapture capture;
    // Captured by reference, because the id is known only once AddCallback has returned.
    Log::CallbackId self = 0;
    int nested = 0;
    self = Log::AddCallback([&](const LogEntry& e) {
        if (e.Message == "remove me") {
            Log::Info("from inside a callback"); // reaches stderr only, no recursion
            Log::RemoveCallback(self);
            ++nested;
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i)
                Log::Error("worker");
        });
    for (auto& t : threads)
        t.join();
    Log::Info("remove me");
    // The callback removed itself on the first message, so this one must leave nested at 1.
    Log::Info("remove me");
    EXPECT_EQ(capture.Count(LogType::Error, "worker"), 400);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(capture.Count(LogType::Info, "from inside"), 0);
}

TEST(Log, ThrowingCallbackDoesNotStopOthers) {
    LogCapture capture;
    auto id = Log::AddCallback([](const LogEntry&) { throw std::runtime_error("boom"); });
    LogCapture later;
    Log::Error("still delivered");
    Log::RemoveCallback(id);
    EXPECT_EQ(later.Count(LogType::Error), 1);
}
