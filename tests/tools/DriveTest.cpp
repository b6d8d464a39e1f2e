#include "tools/DriveCommand.h"

#include "race/ghosts/GhostRecorder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tandor::Tools {
namespace {

bool SameFrames(const Ghost& a, const Ghost& b) {
    if (a.Frames.size() != b.Frames.size()) return false;
    for (size_t i = 0; i < a.Frames.size(); ++i) {
        const GhostFrame& x = a.Frames[i];
        const GhostFrame& y = b.Frames[i];
        if (std::memcmp(&x.Position, &y.Position, sizeof x.Position) != 0 ||
            std::memcmp(&x.Rotation, &y.Rotation, sizeof x.Rotation) != 0 || x.Speed != y.Speed ||
            x.Throttle != y.Throttle || x.Brake != y.Brake || x.SteeringAngle != y.SteeringAngle ||
            x.mState != y.mState)
            return false;
    }
    return true;
}

TEST(Drive, TheAutopilotFinishesTheFirstTrackTheSameWayTwice) {
    DriveOptions options;
    options.Scene = "01_valley_first_steps";
    DriveResult first = Drive(options);
    ASSERT_TRUE(first.Loaded) << first.Error;
    EXPECT_TRUE(first.Finished);
    EXPECT_TRUE(first.Error.empty()) << first.Error;
    EXPECT_GT(first.Time, 5000);
    ASSERT_TRUE(first.RecordedGhost);
    EXPECT_EQ(first.RecordedGhost->Time, first.Time);
    EXPECT_EQ(first.RecordedGhost->RaceType, "Campaign");
    EXPECT_TRUE(GhostRecorder::IsReplayable(*first.RecordedGhost));

    DriveResult second = Drive(options);
    ASSERT_TRUE(second.RecordedGhost);
    EXPECT_EQ(second.Time, first.Time);
    EXPECT_EQ(second.WallHits, first.WallHits);
    EXPECT_TRUE(SameFrames(*first.RecordedGhost, *second.RecordedGhost));
}

TEST(Drive, MashedButtonsNeverTakeTheCarThroughRoadOrWall) {
    for (std::uint64_t seed : {1u, 77u}) {
        DriveOptions options;
        options.Scene = "01_valley_first_steps";
        options.RandomInputSeed = seed;
        options.TimeLimit = 90;
        DriveResult result = Drive(options);
        ASSERT_TRUE(result.Loaded) << result.Error;
        EXPECT_TRUE(result.Error.empty()) << "seed " << seed << ": " << result.Error;
        EXPECT_GT(result.LowestHeightAboveLine, -0.3f) << "seed " << seed;
        EXPECT_LT(result.WidestOffset, 1.1f) << "seed " << seed;
        EXPECT_GT(result.Progress, 0.01) << "seed " << seed;
    }
}

TEST(Drive, AMissingSceneIsReportedNotDriven) {
    DriveOptions options;
    options.Scene = "no_such_track";
    DriveResult result = Drive(options);
    EXPECT_FALSE(result.Loaded);
    EXPECT_NE(result.Error.find("no_such_track"), std::string::npos);
}

} // namespace
} // namespace Tandor::Tools
