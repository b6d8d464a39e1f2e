/*
 * Checks when and in what order a FakeConnection hands queued requests over, with the frame length
 * passed to ProcessRequests standing in for time. Each test queues requests, runs frames, then
 * reads the batches, their order or the milliseconds left. The first ProcessRequests call hands
 * over without a wait, so tests about waiting spend that call before they queue.
 */
#include "DataFixtures.h"

using namespace DataTests;

namespace {

std::shared_ptr<Vantle::DatabaseRequest> Request() {
    return std::make_shared<Vantle::DatabaseRequest>();
}

/// Runs frames of `seconds` until the connection hands something over; returns the milliseconds
/// counted, in whole frames.
int MillisUntilHandOver(FakeConnection& connection, float seconds, int frameMillis) {
    size_t before = connection.Order.size();
    int elapsed = 0;
    // The limit ends the loop when nothing is queued: with 10 ms frames it stops after 10,000
    // calls and returns 100000.
    while (connection.Order.size() == before && elapsed < 100000) {
        connection.ProcessRequests(seconds);
        elapsed += frameMillis;
    }
    return elapsed;
}

} // namespace

TEST(DatabaseConnectionTest, IntervalGrowsWhileBusyAndFallsBackWhenIdle) {
    FakeConnection connection;
    connection.ProcessRequests(0.001f); // the first call processes at once; nothing queued
    std::vector<int> gaps;
    for (int cycle = 0; cycle < 6; ++cycle) {
        connection.QueueReadRequest(Request());
        gaps.push_back(MillisUntilHandOver(connection, 0.010f, 10));
    }
    // Each cycle that had work adds 1000 ms to the next wait, up to a ceiling of 5000, which is
    // why the last value repeats.
    EXPECT_EQ(gaps, (std::vector<int>{1000, 2000, 3000, 4000, 5000, 5000}));
    MillisUntilHandOver(connection, 0.010f, 10); // idle cycle: nothing handed over, so this spins
    connection.ProcessRequests(0.0f);
    EXPECT_LE(connection.MillisUntilSync(), 1000);
}

TEST(DatabaseConnectionTest, OvershootCarriesIntoTheNextWait) {
    FakeConnection connection;
    connection.ProcessRequests(0);
    connection.QueueReadRequest(Request());
    connection.ProcessRequests(0.4f);
    connection.ProcessRequests(0.4f);
    EXPECT_TRUE(connection.ReadBatches.empty());
    connection.ProcessRequests(0.4f); // 600, 200, -200
    EXPECT_EQ(connection.ReadBatches.size(), 1u);
    // The hand-over came 200 ms late, so the grown wait of 2000 starts at 1800.
    EXPECT_EQ(connection.MillisUntilSync(), -200 + 2000);
}

TEST(DatabaseConnectionTest, FramesShorterThanAMillisecondNeverCount) {
    FakeConnection connection;
    connection.ProcessRequests(0);
    connection.QueueReadRequest(Request());
    // 0.9 ms is cut to 0 whole milliseconds and the rest is dropped, so even 4.5 s of such frames
    // leave the wait at 1000.
    for (int i = 0; i < 5000; ++i)
        connection.ProcessRequests(0.0009f);
    EXPECT_TRUE(connection.ReadBatches.empty());
    connection.ProcessRequests(0.0333f);
    EXPECT_EQ(connection.MillisUntilSync(), 1000 - 33);
}

TEST(DatabaseConnectionTest, WritesGoFirstAndRequestsQueuedDuringTheHandOverAreKept) {
    FakeConnection connection;
    connection.QueueReadRequest(Request());
    connection.QueueWriteRequest(Request());
    // The hook clears itself, so the second write batch queues nothing and the connection can end
    // with nothing pending.
    connection.OnWriteBatch = [&](std::vector<FakeConnection::Request>&) {
        // A synchronous answer asks for more: a read and another write.
        connection.QueueReadRequest(Request());
        connection.QueueWriteRequest(Request());
        connection.OnWriteBatch = {};
    };
    connection.ProcessRequests(0);
    EXPECT_EQ(connection.Order, (std::vector<std::string>{"write", "read"}));
    EXPECT_EQ(connection.ReadBatches[0].size(), 2u) << "the read asked for during the writes goes now";
    EXPECT_EQ(connection.WriteRequests.size(), 1u) << "the write asked for during the writes waits";
    MillisUntilHandOver(connection, 0.1f, 100);
    EXPECT_EQ(connection.WriteBatches.size(), 2u);
    EXPECT_FALSE(connection.PendingRequests());
}
