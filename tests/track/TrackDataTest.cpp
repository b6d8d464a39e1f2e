/*
 * Checks how a track layout is read from XML, written back, upgraded, edited and stored on disk.
 * FromXml and ToXml convert between text and a plain record, while a TrackData object keeps such a
 * record in Data, where the edit methods change it. A load that fails must leave Data as it was.
 * No test depends on another: each makes its own objects, and the one that touches the disk works
 * in a folder named after the process.
 */
#include "track/tools/TrackData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using Tandor::TrackData;

TEST(TrackData, AnEmptyRecordReadsAsTheDefaults) {
    const auto data = TrackData::FromXml("<SerializedData />");
    EXPECT_EQ(data.Version, 1);
    EXPECT_EQ(data.StartPosition.y, 1);
    EXPECT_EQ(data.StartRotation, 0);
    // The id is optional: a record without the element has no value at all, which is different
    // from holding an empty string.
    EXPECT_FALSE(data.EnvironmentId);
    EXPECT_TRUE(data.Segments.empty());
}

TEST(TrackData, WritingAndReadingKeepsEveryField) {
    TrackData track;
    track.Data.EnvironmentId = "Valley";
    track.Data.StartPosition = {3, 0, -2};
    track.Data.StartRotation = 3;
    track.AppendSegment("road_start");
    // Adding a dressing id by hand also switches the segment's DefaultDressing off, as the check
    // after reading back shows.
    track.SetSegmentDressing(0, "rocks", true);
    track.AddDressing("tree", {1.5f, 0.1f, -2}, {0, 90, 0});
    const auto back = TrackData::FromXml(TrackData::ToXml(track.Data));
    EXPECT_EQ(*back.EnvironmentId, "Valley");
    EXPECT_EQ(back.StartPosition.x, 3);
    EXPECT_EQ(back.StartRotation, 3);
    ASSERT_EQ(back.Segments.size(), 1u);
    EXPECT_FALSE(back.Segments[0].DefaultDressing);
    EXPECT_EQ(back.Segments[0].DressingIds, std::vector<std::string>{"rocks"});
    ASSERT_EQ(back.Dressing.size(), 1u);
    EXPECT_EQ(back.Dressing[0].Position, Engine::Vector3(1.5f, 0.1f, -2));
}

TEST(TrackData, TheUpgradeMovesOldDressingAndRespellsCorners) {
    // The first segment has just the old field, so its id must move to the list. The second
    // already lists the same id, so moving it must not create a duplicate.
    const auto data = TrackData::FromXml(
        "<SerializedData><Segments><SegmentData><SegmentId>road_cnr_left_crn_2</SegmentId>"
        "<OBSOLETEDressingId>rocks</OBSOLETEDressingId></SegmentData>"
        "<SegmentData><SegmentId>a</SegmentId><OBSOLETEDressingId>x</OBSOLETEDressingId>"
        "<DressingIds><string>x</string></DressingIds></SegmentData></Segments></SerializedData>");
    TrackData track;
    track.Data = data;
    track.UpgradeToLatestFormat();
    // Both old spellings, cnr and crn, become cor, also when they occur in the same id.
    EXPECT_EQ(*track.Data.Segments[0].SegmentId, "road_cor_left_cor_2");
    EXPECT_EQ(track.Data.Segments[0].DressingIds, std::vector<std::string>{"rocks"});
    // The old field is emptied, not unset: the optional still holds a string, so dereferencing it
    // is valid.
    EXPECT_EQ(*track.Data.Segments[0].OBSOLETEDressingId, "");
    EXPECT_EQ(track.Data.Segments[1].DressingIds.size(), 1u) << "an id already listed is not added twice";
}

TEST(TrackData, BadFilesAreRefusedWithOneLineAndLeaveTheLayoutAsItWas) {
    // The number cases sit at the edges of their types: 99999999999 is beyond a 32-bit integer,
    // whose limit is 2147483647, and 1e39 is beyond a float, whose limit is about 3.4e38.
    const char* bad[] = {
        "<SerializedData><Segments>",
        "<SerializedData><StartRotation>nan</StartRotation></SerializedData>",
        "<SerializedData><StartPosition><x>99999999999</x></StartPosition></SerializedData>",
        "<SerializedData><Dressing><DressingData><Position><x>1e39</x></Position></DressingData></Dressing></"
        "SerializedData>",
        "<SerializedData><Dressing><DressingData><Position><x>NaN</x></Position></DressingData></Dressing></"
        "SerializedData>",
        "<Layout />",
        // The refused value is quoted in the message, so its own line breaks must not show.
        "<SerializedData><Segments><SegmentData><DefaultDressing>fal\nse</DefaultDressing></SegmentData>"
        "</Segments></SerializedData>",
    };
    TrackData track;
    // One segment is there beforehand, so a load that cleared or half filled the record before
    // failing would change the final count.
    track.AppendSegment("kept");
    for (const char* xml : bad) {
        try {
            track.LoadFromTextAsset(xml);
            // Records the failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted " << xml;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(track.Data.Segments.size(), 1u);
}

TEST(TrackData, SavingWritesTheUpgradedRecordAndReportsWhatFails) {
    TrackData track;
    track.AppendSegment("road_start");
    // Set directly in the record, so that an old spelling is what gets saved.
    track.Data.Segments[0].SegmentId = "road_cnr_left";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("layouts-" + std::to_string(::getpid()));
    // Nothing here creates the folder first, so SaveToFile has to make it.
    track.SaveToFile(folder / "a.tatd_xml", TrackData::FileFormat::BasicXML);
    TrackData back;
    back.LoadFromFile(folder / "a.tatd_xml", TrackData::FileFormat::BasicXML);
    EXPECT_EQ(*back.Data.Segments.at(0).SegmentId, "road_cor_left");
    // A file where a folder should be: nothing can be written below it.
    EXPECT_THROW(track.SaveToFile(folder / "a.tatd_xml" / "b.tatd_xml", TrackData::FileFormat::BasicXML),
                 std::runtime_error);
    EXPECT_THROW(back.LoadFromFile(folder / "missing.tatd_xml", TrackData::FileFormat::BasicXML),
                 std::runtime_error);
    // The failed load of a missing file must leave the segment from the earlier successful load.
    EXPECT_EQ(back.Data.Segments.size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST(TrackData, EditsOutsideTheListChangeNothing) {
    TrackData track;
    track.AppendSegment("a");
    // Removing an id that was not listed still counts as a choice: the list stays empty, but the
    // defaults are off until ReplaceSegment turns them on again.
    track.SetSegmentDressing(0, "arrow", false);
    EXPECT_FALSE(track.GetSegmentDressingDefaults(0)) << "an explicit, empty choice";
    track.ReplaceSegment(0, "b");
    EXPECT_TRUE(track.GetSegmentDressingDefaults(0));
    // With one segment, -1 and 1 are the nearest indexes outside the list on either side. These
    // three edits ignore them, whereas InsertSegment below throws.
    for (int index : {-1, 1}) {
        track.ClearSegmentDressing(index);
        track.SetSegmentDressing(index, "x", true);
        track.RemoveSegment(index);
    }
    EXPECT_EQ(track.Data.Segments.size(), 1u);
    EXPECT_THROW(track.InsertSegment("c", 2), std::out_of_range);
    EXPECT_EQ(TrackData::GetFileExtension(static_cast<TrackData::FileFormat>(1)), "");
}
