/*
 * Bakes a small content folder several times and checks which tracks are built, kept or removed.
 * The fixture copies the real segment and environment descriptions beside one short layout in a
 * temporary folder. Each test bakes once to fill the output folder, changes an input or an output,
 * and bakes again. The counts tell what the later bake decided, and the files on disk confirm it.
 */
#include "tools/TrackBakeStep.h"

#include "engine/core/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Tandor::Tools::BakeTracks;
using Tandor::Tools::ContentPaths;
using Tandor::Tools::TrackBakeCounts;

namespace {

// Start, one straight and finish keep a build short; the tests change or rename this layout.
constexpr const char* kLayout = "<SerializedData><Version>1</Version><EnvironmentId>Valley</EnvironmentId>"
                                "<Segments><SegmentData><SegmentId>road_start</SegmentId></SegmentData>"
                                "<SegmentData><SegmentId>road_straight</SegmentId></SegmentData>"
                                "<SegmentData><SegmentId>road_finish</SegmentId></SegmentData>"
                                "</Segments><Dressing /></SerializedData>";

/// A content folder of the real segment and environment descriptions and one short layout.
class TrackBakeStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = fs::temp_directory_path() / ("tandor-trackbake-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "source" / "tracks" / "layouts");
        // Without the variable the real content is looked for under the working directory, so the
        // test then has to run from the source root.
        const char* source = std::getenv("TANDOR_SOURCE_DIR");
        const fs::path real = fs::path(source ? source : ".") / "content" / "tracks";
        // A copy, because a test appends to this file and must not alter the real one.
        fs::copy_file(real / "segments.yaml", mRoot / "source" / "tracks" / "segments.yaml");
        fs::copy_file(real / "environments.yaml", mRoot / "source" / "tracks" / "environments.yaml");
        WriteLayout("short", kLayout);
        mPaths.Source = mRoot / "source";
        mPaths.Baked = mRoot / "baked";
    }
    void TearDown() override { fs::remove_all(mRoot); }

    // Writing under an existing name replaces that layout, which is how a test edits one.
    void WriteLayout(const std::string& name, const std::string& xml) {
        Engine::Files::WriteText(mRoot / "source" / "tracks" / "layouts" / (name + ".tatd_xml"), xml);
    }
    TrackBakeCounts Bake() {
        std::ostringstream out;
        return BakeTracks(mPaths, out);
    }
    fs::path Baked(const std::string& file) const { return mRoot / "baked" / "tracks" / file; }

    fs::path mRoot;
    ContentPaths mPaths;
};

TEST_F(TrackBakeStepTest, KeepsUnchangedLayoutsAndRebuildsChangedOnes) {
    TrackBakeCounts first = Bake();
    EXPECT_EQ(first.Built, 1);
    ASSERT_TRUE(fs::exists(Baked("short.tscene")));
    EXPECT_TRUE(fs::exists(Baked("short_map.png")));

    TrackBakeCounts again = Bake();
    EXPECT_EQ(again.Built, 0);
    EXPECT_EQ(again.Kept, 1);

    // The layout itself changes: one more straight.
    std::string longer = kLayout;
    // Inserted in front of the finish segment, so the finish stays last and the layout grows from
    // three segments to four.
    longer.insert(longer.find("<SegmentData><SegmentId>road_finish"),
                  "<SegmentData><SegmentId>road_straight</SegmentId></SegmentData>");
    WriteLayout("short", longer);
    // The pair of bakes matters: the first must notice the change, and the second must find it
    // recorded and keep the scene.
    EXPECT_EQ(Bake().Built, 1);
    EXPECT_EQ(Bake().Kept, 1);

    // The tool's own inputs change: the segment descriptions gain a comment.
    const fs::path segments = mRoot / "source" / "tracks" / "segments.yaml";
    // A YAML comment changes the text but not the meaning, so a rebuild here shows that the file's
    // content is compared, not its parsed values.
    Engine::Files::WriteText(segments, Engine::Files::ReadText(segments).value_or("") + "\n# touched\n");
    EXPECT_EQ(Bake().Built, 1);
}

TEST_F(TrackBakeStepTest, RebuildsASceneThatNoLongerReads) {
    Bake();
    // The layout and the tool's inputs are untouched, so unchanged inputs alone must not be enough
    // to keep a scene.
    Engine::Files::WriteText(Baked("short.tscene"), "damaged");
    EXPECT_EQ(Bake().Built, 1);
    EXPECT_EQ(Bake().Kept, 1);
}

TEST_F(TrackBakeStepTest, RemovesTheOutputsOfLayoutsThatAreGone) {
    Bake();
    // The same layout under another name counts as a new one: renamed is built and short is
    // removed.
    fs::rename(mRoot / "source" / "tracks" / "layouts" / "short.tatd_xml",
               mRoot / "source" / "tracks" / "layouts" / "renamed.tatd_xml");
    Engine::Files::WriteText(Baked("notes.txt"), "not ours");
    TrackBakeCounts counts = Bake();
    EXPECT_EQ(counts.Built, 1);
    // Counts the layout, not its files: the three outputs of short checked below make one removal.
    EXPECT_EQ(counts.Removed, 1);
    for (const char* gone : {"short.tscene", "short.inputs", "short_map.png"})
        EXPECT_FALSE(fs::exists(Baked(gone))) << gone;
    EXPECT_TRUE(fs::exists(Baked("renamed.tscene")));
    // A file that belongs to no layout has to survive the removal, so the step may not simply
    // empty the folder.
    EXPECT_TRUE(fs::exists(Baked("notes.txt")));
}

} // namespace
