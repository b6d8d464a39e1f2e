/*
 * Checks how measured track times are merged over the hand-written server content. Each test works
 * in its own folder with copies of three content files, may write a track-times.json beside them,
 * and then calls FindMeasuredTimes and Load on that folder. The merge has to reach both the title
 * data sent to clients and the server's own settings, and malformed or inconsistent measurements
 * must stop the load.
 */
#include "server/ServerContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Tandor {
namespace {

namespace fs = std::filesystem;

/// A copy of the real server content in a temporary folder, to which a test adds measured times.
class ServerContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        mDir = fs::temp_directory_path() /
               ("tandor-servercontent-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a crashed run with the same process id may have left, as copy_file fails
        // when its target exists.
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        // Without the variable the content is looked up from the working directory, so the tests
        // then have to be started in the source root.
        const char* source = std::getenv("TANDOR_SOURCE_DIR");
        const fs::path real = fs::path(source ? source : ".") / "content" / "server";
        // Measured times are not copied, so a test sees only those it writes itself.
        for (const char* file : {"title-data.json", "catalog.json", "settings.json"})
            fs::copy_file(real / file, mDir / file);
    }
    void TearDown() override { fs::remove_all(mDir); }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load reads it.
    void WriteTimes(const std::string& json) { std::ofstream(mDir / "track-times.json") << json; }

    fs::path mDir;
};

TEST_F(ServerContentTest, MeasuredTimesReplaceThePlaceholdersOfTheTracksTheTitleDataLists) {
    // Each section also names a track the title data lacks, to show that measurements add no
    // tracks of their own.
    WriteTimes(R"({"Tracks": {"usa_easy_01": {"QualifyingTime": 50000, "MedalTimes": [40000, 38000, 36000]},
                               "no_such_track": {"QualifyingTime": 1, "MedalTimes": [1, 1, 1]}},
                   "TrackSkillRatings": {"usa_easy_01": [35000, 35100], "no_such_track": [1]},
                   "TrackLegendGhosts": {"usa_easy_01": {"Id": "B", "Name": "N", "RaceType": "Campaign", "Time": 35000}},
                   "ReferenceTimes": {"usa_easy_01": 35000, "no_such_track": 1},
                   "TrackGeometry": {"usa_easy_01": {"Grid": [1, 2, 3], "Finish": [4, 5, 6]},
                                     "no_such_track": {"Grid": [0, 0, 0], "Finish": [0, 0, 0]}}})");
    const ServerContent c = ServerContent::Load(mDir, ServerContent::FindMeasuredTimes(mDir));
    const TrackRules* track = c.Title.FindTrack("usa_easy_01");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->QualifyingTime, 50000);
    EXPECT_EQ(track->MedalTimes[0], 40000);
    EXPECT_EQ(track->MedalTimes[2], 36000);
    EXPECT_EQ(c.Title.FindTrack("no_such_track"), nullptr);
    // What clients read is the merged title data.
    EXPECT_NE(c.Title.RawData.at("Tracks").find("\"QualifyingTime\":50000"), std::string::npos);
    EXPECT_EQ(c.Title.RawData.at("TrackSkillRatings").find("no_such_track"), std::string::npos);
    EXPECT_NE(c.Title.RawData.at("TrackLegendGhosts").find("\"Time\":35000"), std::string::npos);
    // So do the server's own tables: computer drivers are timed off the reference, and uploads
    // are held to the grid and the finish.
    EXPECT_EQ(c.Settings.ReferenceTimes.at("usa_easy_01"), 35000);
    ASSERT_TRUE(c.Settings.Geometry.contains("usa_easy_01"));
    EXPECT_EQ(c.Settings.Geometry.at("usa_easy_01").Finish.y, 5);
    // The measurement gives no radius, so this is the default.
    EXPECT_EQ(c.Settings.Geometry.at("usa_easy_01").Radius, 15);
    EXPECT_FALSE(c.Settings.ReferenceTimes.contains("no_such_track"));
    EXPECT_FALSE(c.Settings.Geometry.contains("no_such_track"));
    // Tracks without a measurement keep the hand-written values.
    EXPECT_GT(c.Title.FindTrack("usa_easy_02")->QualifyingTime, 0);
}

TEST_F(ServerContentTest, AFolderOfItsOwnTakesNoMeasuredTimesFromElsewhere) {
    EXPECT_TRUE(ServerContent::FindMeasuredTimes(mDir).empty());
}

TEST_F(ServerContentTest, BrokenMeasuredTimesAreReportedByFile) {
    WriteTimes("{ not json");
    try {
        ServerContent::Load(mDir, ServerContent::FindMeasuredTimes(mDir));
        // Reached only when Load accepts the broken text. A bare check for an exception would not
        // show that the message names the file to repair.
        FAIL() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("track-times.json"), std::string::npos) << e.what();
    }
}

TEST_F(ServerContentTest, MeasuredMedalsOutOfOrderAreRefused) {
    // The medal times descend properly among themselves, but the qualifying time of 30000 is
    // faster than all three, so a medal time could miss qualification.
    WriteTimes(
        R"({"Tracks": {"usa_easy_01": {"QualifyingTime": 30000, "MedalTimes": [40000, 38000, 36000]}}})");
    EXPECT_THROW(ServerContent::Load(mDir, ServerContent::FindMeasuredTimes(mDir)), std::runtime_error);
}

} // namespace
} // namespace Tandor
