#include "tools/DriveCommand.h"

#include "race/ghosts/GhostRecorder.h"
#include "tools/ContentPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
    options.Scene = "usa_easy_01";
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
    std::vector<std::string> layouts;
    for (const auto& entry :
         std::filesystem::directory_iterator(ContentPaths::Find().Source / "tracks" / "layouts"))
        layouts.push_back(entry.path().stem().string());
    std::sort(layouts.begin(), layouts.end());
    ASSERT_FALSE(layouts.empty());
    std::uint64_t seed = 1;
    for (const std::string& layout : layouts) {
        ++seed;
        DriveOptions options;
        options.Scene = layout;
        options.RandomInputSeed = seed;
        options.TimeLimit = 60;
        DriveResult result = Drive(options);
        ASSERT_TRUE(result.Loaded) << result.Error;
        EXPECT_TRUE(result.Error.empty()) << layout << ": " << result.Error;
        // On these a mashed car leaves the road at an open edge and falls; from the line alone
        // that cannot be told from sinking through it, so only numbers and progress are held.
        const bool openEdges =
            layout == "usa_hard_01" || layout == "usa_hard_03" || layout == "usa_medium_02";
        if (!openEdges) {
            EXPECT_GT(result.LowestHeightOnRoad, -0.3f) << layout;
            EXPECT_LT(result.WidestOffsetAtRoadLevel, 1.1f) << layout;
        }
        EXPECT_GT(result.Progress, 0.01) << layout;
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
