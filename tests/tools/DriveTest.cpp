#include "tools/DriveCommand.h"

#include "race/ghosts/GhostRecorder.h"
#include "tools/ContentPaths.h"
#include "track/tools/TrackTool.h"

#include "engine/core/Files.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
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

std::vector<std::string> Layouts() {
    std::vector<std::string> layouts;
    for (const auto& entry :
         std::filesystem::directory_iterator(ContentPaths::Find().Source / "tracks" / "layouts"))
        layouts.push_back(entry.path().stem().string());
    std::sort(layouts.begin(), layouts.end());
    return layouts;
}

TEST(Drive, TheAutopilotDrivesEveryTrackCleanlyThroughEachDriftZone) {
    int zones = 0;
    for (const std::string& layout : Layouts()) {
        // The tutorial holds a route per lesson, each from its own slot: it is driven below.
        if (layout == "tutorial") continue;
        DriveOptions options;
        options.Scene = layout;
        DriveResult result = Drive(options);
        ASSERT_TRUE(result.Loaded) << result.Error;
        EXPECT_TRUE(result.Finished) << layout;
        EXPECT_EQ(result.WallHits, 0) << layout;
        EXPECT_EQ(result.DriftZones, result.DriftZonesOnTrack) << layout;
        EXPECT_TRUE(result.Clean) << layout;
        zones += result.DriftZonesOnTrack;
    }
    // The zones are found from the scenes' own triggers: a campaign without any would pass the
    // test above without a single drift.
    EXPECT_GE(zones, 6);
}

TEST(Drive, ACarefulLapIsCleanButSlowerAndARecklessOneNeverBrakes) {
    DriveOptions options;
    options.Scene = "usa_easy_03";
    const DriveResult racing = Drive(options);
    options.Style = Autopilot::Styles::Careful;
    const DriveResult careful = Drive(options);
    options.Style = Autopilot::Styles::Reckless;
    const DriveResult reckless = Drive(options);
    ASSERT_TRUE(racing.Clean && careful.Clean);
    EXPECT_GT(careful.Time, racing.Time);
    ASSERT_TRUE(reckless.Finished && reckless.RecordedGhost);
    EXPECT_GT(reckless.WallHits, 0);
    // A ghost's brake is the car's brake input, and the finish line brakes the car itself in the
    // step it is crossed, which is the recording's last frame: only the frames before it are the
    // driver's.
    const std::vector<GhostFrame>& frames = reckless.RecordedGhost->Frames;
    ASSERT_GT(frames.size(), 1u);
    for (size_t i = 0; i + 1 < frames.size(); ++i)
        ASSERT_EQ(frames[i].Brake, 0) << "frame " << i << " of " << frames.size();
}

TEST(Drive, TheAutopilotFinishesALayoutItHasNeverSeen) {
    namespace fs = std::filesystem;
    const ContentPaths paths = ContentPaths::Find();
    const fs::path dir = fs::temp_directory_path() / ("tandor-drive-unseen-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string segments[] = {
        "road_start",       "road_straight",   "road_cor_left", "road_drift_zone_right_2",
        "road_drift_gate",  "road_cor_left_3", "road_slope_up", "road_slope_down",
        "road_cor_right_2", "road_straight",   "road_finish"};
    std::string xml = "<SerializedData><Version>1</Version><EnvironmentId>Valley</EnvironmentId><Segments>";
    for (const std::string& id : segments)
        xml += "<SegmentData><SegmentId>" + id + "</SegmentId></SegmentData>";
    xml += "</Segments><Dressing /></SerializedData>";
    Engine::Files::WriteText(dir / "unseen.tatd_xml", xml);
    TrackTool tool(TrackTool::Paths::FromContent(paths.Source));
    const TrackTool::Result built = tool.Build(dir / "unseen.tatd_xml");
    ASSERT_FALSE(built.Fatal);
    std::string error;
    ASSERT_TRUE(TrackTool::Save(built, dir / "unseen.tscene", error)) << error;

    DriveOptions options;
    options.Scene = (dir / "unseen.tscene").string();
    DriveResult result = Drive(options);
    ASSERT_TRUE(result.Loaded) << result.Error;
    EXPECT_TRUE(result.Finished);
    EXPECT_EQ(result.DriftZonesOnTrack, 1);
    EXPECT_TRUE(result.Clean) << result.WallHits << " walls, " << result.DriftZones << " zones";
    fs::remove_all(dir);
}

TEST(Drive, MashedButtonsNeverTakeTheCarThroughRoadOrWall) {
    const std::vector<std::string> layouts = Layouts();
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
        // Where a layout has a gap or a raised stretch, a mashed car can leave the road at an open
        // edge and fall; from the line alone that cannot be told from sinking through it, so only
        // numbers and progress are held there.
        const std::string text = Engine::Files::ReadText(ContentPaths::Find().Source / "tracks" / "layouts" /
                                                         (layout + ".tatd_xml"))
                                     .value_or("");
        const bool openEdges =
            text.find("road_gap") != std::string::npos || text.find("road_slope") != std::string::npos;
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

TEST(Drive, EachTutorialLessonIsARouteOfItsOwnFromItsGridSlotEachSlowerThanTheLast) {
    // The drift lesson asks for every zone on its route: its goal and the route must agree.
    const YAML::Node screens =
        YAML::LoadFile((ContentPaths::Find().Source / "screens" / "Tutorial.yaml").string());
    const int required = screens["FTUETest"]["_ftueParameters"]["RequiredDriftZones"].as<int>();
    const std::vector<int> gold = screens["FTUETest"]["_ftueParameters"]["MedalTimes"].as<std::vector<int>>();
    ASSERT_EQ(gold.size(), 3u);
    int previous = 0;
    for (int slot = 0; slot < 3; ++slot) {
        DriveOptions options;
        options.Scene = "tutorial";
        options.StartGridOffset = slot;
        // Some variant of the autopilot drives each route cleanly; which one depends on the route.
        DriveResult result;
        for (int attempt = 0; attempt < Autopilot::AttemptCount(); ++attempt) {
            options.Attempt = attempt;
            result = Drive(options);
            if (result.Finished && result.WallHits == 0 && (slot != 1 || result.DriftZones == required))
                break;
        }
        ASSERT_TRUE(result.Loaded) << result.Error;
        EXPECT_TRUE(result.Finished) << "slot " << slot;
        EXPECT_EQ(result.WallHits, 0) << "slot " << slot;
        EXPECT_GT(result.Time, previous)
            << "slot " << slot << ": the lessons' ghosts are raced in time order";
        previous = result.Time;
        if (slot == 1) {
            EXPECT_EQ(result.DriftZones, required);
        }
        // A careful first lap of the timed lesson, without a single drift, still makes gold.
        if (slot == 2) {
            options.Style = Autopilot::Styles::Careful;
            const DriveResult careful = Drive(options);
            EXPECT_TRUE(careful.Finished);
            EXPECT_LT(careful.Time, gold[2]);
            EXPECT_GT(careful.Time, result.Time);
        }
    }
}

} // namespace
} // namespace Tandor::Tools
