// The daily-points bar reaches its balance at any frame rate and target, also across a full bar.
#include "screens/menu/missions/DailyPointsCounter.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

int FramesToArrive(DailyPointsCounter& counter, float frame) {
    int frames = 0;
    while (!counter.IsAtTarget() && frames < 10000) {
        counter.Step(frame);
        ++frames;
    }
    return frames;
}

TEST(DailyPointsCounter, ArrivesEvenBelowOnePointAFrame) {
    struct Case {
        int from, to, maximum;
        float frame;
    };
    // 30 points over a second at 60 frames a second is half a point a frame.
    for (Case c : {Case{0, 30, 30, 1 / 60.f}, Case{10, 25, 30, 1 / 60.f}, Case{0, 900, 1000, 1 / 60.f},
                   Case{0, 7, 8, 1 / 120.f}}) {
        SCOPED_TRACE(c.maximum);
        DailyPointsCounter counter;
        counter.Reset(c.from);
        counter.SetTarget(c.to, c.maximum);
        int frames = FramesToArrive(counter, c.frame);
        EXPECT_TRUE(counter.IsAtTarget());
        // Never much longer than its share of a one-second bar.
        float expected = float(c.to - c.from) / float(c.maximum) / c.frame;
        EXPECT_LE(frames, int(expected) + 2);
    }
}

TEST(DailyPointsCounter, ABalancePastTheTargetFillsTheBarThenStartsAgain) {
    DailyPointsCounter counter;
    counter.Reset(80);
    counter.SetTarget(20, 100); // 120 points: over the end of a bar of 100
    bool sawFull = false;
    int last = 80;
    while (!counter.IsAtTarget()) {
        counter.Step(1 / 60.f);
        if (counter.Current() == 100) sawFull = true;
        EXPECT_TRUE(counter.Current() >= last || sawFull); // only the wrap goes down
        last = counter.Current();
    }
    EXPECT_TRUE(sawFull);
    EXPECT_EQ(counter.Current(), 20);
    EXPECT_FLOAT_EQ(counter.Fill(), 0.2f);
}

TEST(DailyPointsCounter, ABarWithoutATargetShowsTheBalanceAtOnce) {
    DailyPointsCounter counter;
    counter.Reset(5);
    counter.SetTarget(12, 0);
    counter.Step(1 / 60.f);
    EXPECT_EQ(counter.Current(), 12);
    EXPECT_FLOAT_EQ(counter.Fill(), 1);
}

} // namespace
} // namespace Tandor
