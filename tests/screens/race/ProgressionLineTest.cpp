/*
 * Checks the arithmetic behind the progression line without any widgets: the scale that maps lap
 * times to offsets, and the tally that counts a time down along it, reporting medals and points.
 * Line() supplies a scale with round numbers, and Tally() drives a tally frame by frame to its
 * end.
 */
#include "screens/race/ProgressionLineScale.h"
#include "screens/race/ProgressionTally.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Tandor;

namespace {

// Qualify 60 s, bronze 50 s, silver 45 s, gold 40 s, record 38 s; each segment 100 units wide
// (a medal time itself sits on its rectangle's right edge)
// with 20-unit medal rectangles between.
ProgressionLineScale Line(int fastest = 38000) {
    ProgressionLineScale s;
    s.QualifyingTime = 60000;
    s.MedalTimes = {50000, 45000, 40000};
    s.FastestTrackTime = fastest;
    // With these edges the segments run 0 to 100, 120 to 220, 240 to 340 and 360 to 460.
    s.QualifyCapRight = 0;
    s.MedalLeft = {100, 220, 340};
    s.MedalRight = {120, 240, 360};
    s.TrackLegendsLeft = 460;
    return s;
}

struct TallyRun {
    std::vector<ProgressionTally::Step> Medals;
    int Frames = 0;
    int FinalTime = 0;
};

// Runs a tally until it is done or the frame limit is hit, keeping just the steps that crossed a
// medal. A skipAfter of 3 asks for the skip from the fourth call on; a negative one never does.
TallyRun Tally(ProgressionTally& tally, float frame, int maxFrames = 1'000'000, int skipAfter = -1) {
    TallyRun run;
    while (!tally.Done() && run.Frames < maxFrames) {
        ProgressionTally::Step step = tally.Advance(frame, skipAfter >= 0 && run.Frames >= skipAfter);
        ++run.Frames;
        if (step.CrossedMedal >= 0) run.Medals.push_back(step);
    }
    run.FinalTime = tally.AnimatedTime();
    return run;
}

} // namespace

TEST(ProgressionLineScale, MapsTimesPiecewiseBetweenTheRectanglesFastestRight) {
    ProgressionLineScale s = Line();
    // 55000 is halfway from qualifying to bronze, so 50; 47500 is halfway from bronze to silver,
    // so 120 + 50 = 170. Times beyond either end are held at 0 and 460.
    const std::pair<int, float> cases[] = {
        {0, 0},       {-1, 0},      {70000, 0},   {60000, 0},   {55000, 50},  {50000, 120}, {47500, 170},
        {45000, 240}, {42500, 290}, {40000, 360}, {39000, 410}, {38000, 460}, {30000, 460},
    };
    for (auto [time, offset] : cases)
        EXPECT_FLOAT_EQ(s.XOffsetForTime(time), offset) << time;

    EXPECT_EQ(s.ScrollPositionForTime(-5, true), 0);
    EXPECT_EQ(s.ScrollPositionForTime(47000, false), 0);
    EXPECT_EQ(s.ScrollPositionForTime(42000, false), 1);
    EXPECT_EQ(s.ScrollPositionForTime(39000, false), 1);
    EXPECT_FLOAT_EQ(s.ScrollPositionForTime(39000, true), 0.95f);
}

TEST(ProgressionLineScale, RecordOnTheGoldTimeStaysOnTheLine) {
    // Gold and record coincide, so the last segment spans no time and must not lead to a division
    // by zero.
    ProgressionLineScale s = Line(40000);
    for (int time : {40000, 39000}) {
        EXPECT_TRUE(std::isfinite(s.XOffsetForTime(time)));
        EXPECT_TRUE(std::isfinite(s.ScrollPositionForTime(time, true)));
    }
    EXPECT_FLOAT_EQ(s.XOffsetForTime(40000), 360);
    EXPECT_FLOAT_EQ(s.XOffsetForTime(39000), 360);
}

TEST(ProgressionTally, FirstRunClaimsEveryMedalCrossedAndCountsFromTheQualifyingTime) {
    ProgressionTally tally;
    tally.Start(Line(), -1, 44000);
    TallyRun run = Tally(tally, 1.0f / 60);
    ASSERT_EQ(run.Medals.size(), 2u);
    EXPECT_EQ(run.Medals[0].CrossedMedal, 0);
    EXPECT_EQ(run.Medals[0].AnimatedTime, 50000);
    EXPECT_FALSE(run.Medals[0].MedalEarnedBefore);
    EXPECT_EQ(run.Medals[1].CrossedMedal, 1);
    EXPECT_EQ(run.FinalTime, 44000);
    tally.AddMedalPoints(100 + 200);
    EXPECT_EQ(tally.XPValue(), 300 + 1600); // 16 000 ms gained at 0.1 a millisecond
}

TEST(ProgressionTally, BestOnAMedalTimeHadThatMedalAndPaysOnlyForTheGain) {
    ProgressionTally tally;
    tally.Start(Line(), 50000, 47000);
    TallyRun run = Tally(tally, 1.0f / 60);
    ASSERT_EQ(run.Medals.size(), 1u);
    EXPECT_EQ(run.Medals[0].CrossedMedal, 0);
    EXPECT_TRUE(run.Medals[0].MedalEarnedBefore);
    // 50000 - 47000 is 3000 ms, at 0.1 each.
    EXPECT_EQ(tally.XPValue(), 300);
}

TEST(ProgressionTally, EndsOnVeryShortFramesAndStopsOnThePreviousBest) {
    ProgressionTally tally;
    // The legends segment moves under one millisecond per millisecond, so 1 ms frames are below a whole step.
    tally.Start(Line(), 40500, 39000);
    int stoppedOnBest = 0;
    int frames = 0;
    // The limit turns a tally that never advances into a failure instead of an endless loop.
    while (!tally.Done() && frames < 1'000'000) {
        if (tally.Advance(0.001f, false).AnimatedTime == 40500) ++stoppedOnBest;
        ++frames;
    }
    EXPECT_TRUE(tally.Done());
    // None would mean the count jumped over the old best, more than one that it lingered there.
    EXPECT_EQ(stoppedOnBest, 1);
}

TEST(ProgressionTally, SkippingJumpsToTheSessionBestAndClaimsTheRestOnePerFrame) {
    ProgressionTally tally;
    tally.Start(Line(), -1, 39000);
    TallyRun run = Tally(tally, 1.0f / 60, 1'000'000, 3);
    ASSERT_EQ(run.Medals.size(), 3u);
    EXPECT_EQ(run.FinalTime, 39000);
    // Three ordinary frames, then at most four for the three medals and the finish.
    EXPECT_LE(run.Frames, 3 + 4);
}
