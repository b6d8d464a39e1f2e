/*
 * Damages track layouts and baked scenes and checks that each is either refused in the agreed way
 * or can be used in full. Layout text goes through the reader, and what is accepted must be
 * written and read back unchanged or be handed to the builder. Baked scenes are built, saved once
 * and mutated as bytes in memory, then read, written and instantiated. Whatever a case builds it
 * also destroys, so objects do not pile up between cases.
 */
#include "Mutation.h"

#include "track/TrackFixture.h"

#include "engine/core/Files.h"
#include "engine/core/fields/BinaryFields.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TemplateBinary.h"
#include "track/tools/TrackData.h"
#include <unistd.h>

using namespace MutationTests;
using Tandor::TrackData;
using Tandor::TrackTool;

namespace {

// The layouts come from the source content, so the mutations start from real tracks.
std::string RealLayout(const char* name) {
    return Engine::Files::ReadText(TrackTest::SourceContent() / "tracks" / "layouts" / name).value();
}

/// The layout reader's only way to refuse is std::runtime_error with one line.
std::optional<TrackData::SerializedData> ReadLayout(const std::string& xml) {
    try {
        return TrackData::FromXml(xml);
    } catch (const std::runtime_error& e) {
        // Other exception types are not caught here and so fail the calling test.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        return std::nullopt;
    }
}

// A refused build may have no root, so null is accepted.
void DestroyBuilt(const TrackTool::Result& result) {
    if (result.Root) Engine::Object::DestroyImmediate(result.Root);
}

} // namespace

TEST(TrackMutation, DamagedLayoutsAreRefusedInOneLineOrReadBackTheSame) {
    for (const char* name : {"usa_easy_02.tatd_xml", "tutorial.tatd_xml", "usa_expert_04.tatd_xml"}) {
        const std::string original = RealLayout(name);
        RunCases(name, Iterations(1500), [&](Mutator& m) {
            std::optional<TrackData::SerializedData> data = ReadLayout(m.MutateText(original));
            if (!data) return;
            const std::string written = TrackData::ToXml(*data);
            std::optional<TrackData::SerializedData> again = ReadLayout(written);
            ASSERT_TRUE(again.has_value()) << written;
            // The two written forms are compared and not the mutated input, since damage that the
            // reader tolerates may be written differently. Writing what was just read must change
            // nothing.
            EXPECT_EQ(TrackData::ToXml(*again), written);
        });
        EXPECT_TRUE(ReadLayout(original).has_value());
    }
}

// The builder takes what the reader accepts: unknown pieces, odd start cells and rotations, empty
// or repeated segment lists. It may refuse, but in one line and without leaving half a track.
TEST(TrackMutation, TheBuilderTakesDamagedLayoutsWithoutCrashing) {
    const std::string original = RealLayout("usa_easy_02.tatd_xml");
    RunCases("build-track", Iterations(12), [&](Mutator& m) {
        std::string xml = m.MutateText(original);
        // Text that the reader refuses is covered by the test above, so only accepted layouts go
        // on to the builder.
        if (!ReadLayout(xml)) return;
        try {
            TrackTool::Result result = TrackTest::Tool().BuildText(xml);
            // A result that is not built must have no root, which is how half a track would show.
            EXPECT_TRUE(result.Built || !result.Root);
            DestroyBuilt(result);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    });
    // The good layout is built last, to show that refused builds left nothing behind that stops a
    // later one.
    TrackTool::Result result = TrackTest::Tool().BuildText(original);
    EXPECT_TRUE(result.Built);
    DestroyBuilt(result);
}

TEST(TrackMutation, DamagedBakedScenesAreRefusedOrLoad) {
    TrackTool::Result built = TrackTest::Tool().BuildText(RealLayout("tutorial.tatd_xml"));
    ASSERT_TRUE(built.Built);
    // The process id keeps test processes running at the same time from writing the same file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("tandor_mutation_scene-" + std::to_string(::getpid()) + ".tscene");
    std::string error;
    ASSERT_TRUE(TrackTool::Save(built, path, error)) << error;
    DestroyBuilt(built);
    const Bytes original = Engine::Files::ReadBytes(path).value();
    // The bytes are in memory now, so the file can go before the cases start, and a failing case
    // leaves nothing on disk.
    std::filesystem::remove(path);

    Engine::EditMode::Scope edit;
    RunCases("baked scene", Iterations(60), [&](Mutator& m) {
        Bytes bytes = m.MutateBytes(original);
        std::unique_ptr<Engine::Template> read;
        try {
            // BinaryFormatError is the one accepted way to refuse. Any other exception from the
            // reader escapes this handler.
            read = Engine::ReadTemplateBinary(bytes);
        } catch (const Engine::BinaryFormatError&) {
            return;
        }
        ASSERT_TRUE(read);
        (void)Engine::WriteTemplateBinary(*read);
        // Once the bytes have been read as a template it is too late to refuse them, so a
        // logic_error from here on is reported as a failure.
        try {
            Engine::SceneObject& made = Engine::Instantiate(*read);
            Engine::Object::DestroyImmediate(&made);
        } catch (const std::logic_error& e) {
            ADD_FAILURE() << "a scene that reads must instantiate: " << e.what();
        }
    });
    std::unique_ptr<Engine::Template> back = Engine::ReadTemplateBinary(original);
    ASSERT_TRUE(back);
    // An undamaged scene must come back byte for byte, so the writer has to be deterministic.
    EXPECT_EQ(Engine::WriteTemplateBinary(*back), original);
}
