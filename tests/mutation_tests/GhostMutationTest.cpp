/*
 * Builds one valid ghost file in memory, damages it thousands of times and checks that the parser
 * either refuses it with a reason or returns a ghost that can be written and parsed again.
 */
#include "Mutation.h"

#include "race/ghosts/format/GhostFileService.h"

using namespace MutationTests;
using Tandor::Ghost;
using Tandor::GhostFileService;

namespace {

// The values vary so that damage has something to hit: steering runs from -30 to 29, every fifth
// frame is off the ground and the name holds a letter outside ASCII. The rotation has length one,
// as 0.6 squared plus 0.8 squared is 1.
Bytes RealGhostFile() {
    Ghost ghost;
    for (int i = 0; i < 360; ++i) {
        Tandor::GhostFrame f;
        f.Position = {float(i) * 0.25f, 1.5f, float(i)};
        f.Rotation = {0, 0.6f, 0, 0.8f};
        f.Speed = 20.0f + float(i % 7);
        f.Throttle = 127;
        f.SteeringAngle = std::int8_t(i % 60 - 30);
        f.SetGrounded(i % 5 != 0);
        ghost.AppendFrame(f);
    }
    ghost.SetMetadata("5D1F0A2B3C4D5E6F", "Zoë Driver", "02_valley_hairpins", "Campaign", 3000, 120, true,
                      Engine::DateTime(2026, 3, 10));
    return GhostFileService::SerializeToBytes(ghost).value();
}

} // namespace

TEST(GhostMutation, DamagedGhostFilesAreRefusedOrReadSoundly) {
    const Bytes original = RealGhostFile();
    RunCases("ghost", Iterations(3000), [&](Mutator& m) {
        Bytes bytes = m.MutateBytes(original);
        std::string error;
        std::optional<Ghost> ghost = GhostFileService::TryParse(bytes, &error);
        if (!ghost) {
            EXPECT_FALSE(error.empty()) << "a refused file says why";
            return;
        }
        // What was read is a ghost the game can use: consistent and writable again.
        EXPECT_EQ(ghost->Length, int(ghost->Frames.size()));
        // A ghost that parsed but cannot be written, or not be read back, would mean that the
        // parser let through a value the writer does not accept.
        std::optional<Bytes> again = GhostFileService::SerializeToBytes(*ghost);
        ASSERT_TRUE(again.has_value());
        EXPECT_TRUE(GhostFileService::TryParse(*again, nullptr).has_value());
        (void)GhostFileService::HeaderJson(*ghost);
    });
    // Without this check a parser that refused every file would pass the whole run.
    std::optional<Ghost> back = GhostFileService::TryParse(original, nullptr);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Frames.size(), 360u);
}
