// The sign-in data wait runs out once, also when frames land exactly on the limit.
#include "screens/menu/signin/DataWaitTimer.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

TEST(DataWaitTimer, RunsOutOnceOnTheFrameThatReachesTheLimit) {
    struct Case {
        float frame;     // seconds per frame
        int expectFrame; // the frame (1-based) that reports the time-out
    };
    // Quarter and half seconds sum exactly to 5; a sixtieth does not, and is late by one frame at most.
    for (Case c : {Case{0.25f, 20}, Case{0.5f, 10}, Case{1.0f, 5}, Case{3.0f, 2}, Case{1 / 60.f, 300}}) {
        SCOPED_TRACE(c.frame);
        DataWaitTimer timer;
        timer.Start();
        int reported = 0, count = 0;
        for (int i = 1; i <= 400; ++i)
            if (timer.Advance(c.frame)) {
                reported = i;
                ++count;
            }
        EXPECT_EQ(count, 1);
        EXPECT_NEAR(reported, c.expectFrame, c.frame < 0.1f ? 1 : 0);
        EXPECT_FALSE(timer.Waiting());
    }
}

TEST(DataWaitTimer, AStoppedWaitNeverRunsOut) {
    DataWaitTimer timer;
    EXPECT_FALSE(timer.Advance(10)); // never started
    timer.Start();
    timer.Advance(4);
    timer.Stop(); // the data arrived
    EXPECT_FALSE(timer.Advance(2));
    timer.Start(); // a retry counts from zero
    EXPECT_FALSE(timer.Advance(4.5f));
    EXPECT_TRUE(timer.Advance(0.5f));
}

} // namespace
} // namespace Tandor
