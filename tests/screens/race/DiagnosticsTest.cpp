/*
 * Checks two frame rate readings: a tracker that averages recorded frame lengths, and a label that
 * rounds a single frame's rate and picks a colour for it.
 */
#include "screens/race/AverageFPSTracker.h"
#include "screens/race/FPSLabel.h"

#include <gtest/gtest.h>

using namespace Tandor;

TEST(AverageFPSTracker, AveragesFrameLengthsAndTruncatesTheRate) {
    AverageFPSTracker tracker;
    EXPECT_EQ(tracker.AverageFPS(), 0);
    tracker.Record(0.0333f);
    EXPECT_EQ(tracker.AverageFPS(), 30);
    tracker.Record(0.0347f); // average 0.034
    EXPECT_EQ(tracker.FramesRecorded, 2);
    // 1 / 0.034 is 29.41, cut to 29.
    EXPECT_EQ(tracker.AverageFPS(), 29);
    tracker.Reset();
    EXPECT_EQ(tracker.FramesRecorded, 0);
    EXPECT_EQ(tracker.AverageFPS(), 0);
    // A frame of no length gives a zero average, which must read as 0.
    tracker.Record(0);
    EXPECT_EQ(tracker.AverageFPS(), 0);
}

TEST(FPSLabel, RoundsHalvesToEvenAndColoursByThresholds) {
    EXPECT_EQ(FPSLabel::FramesPerSecond(1 / 24.5f), 24);
    // Halves go to the even neighbour: 24.5 down to 24, 25.5 up to 26.
    EXPECT_EQ(FPSLabel::FramesPerSecond(1 / 25.5f), 26);
    EXPECT_EQ(FPSLabel::FramesPerSecond(0), 0);

    FPSLabel label;
    const Engine::Color yellow = label.ColourFor(23, 1);
    EXPECT_NE(yellow, Engine::Color::White());
    EXPECT_NE(yellow, Engine::Color::Red());
    const std::pair<int, Engine::Color> cases[] = {
        {60, Engine::Color::White()}, {26, Engine::Color::White()}, {25, yellow}, {21, yellow},
        {20, Engine::Color::Red()},   {5, Engine::Color::Red()},
    };
    for (auto [fps, colour] : cases)
        EXPECT_EQ(label.ColourFor(fps, 1), colour) << fps;
    EXPECT_EQ(label.ColourFor(60, 0), Engine::Color::Red()); // paused
}
