/*
 * Bakes small sound and bank descriptions into scratch folders and checks which clips are written,
 * kept, removed or refused. The same content is baked again after edits to show that work is
 * redone just for what changed. Faulty content is passed through Check for its report and then
 * through Bake, which must throw and leave no clips behind. The last test runs the checks on the
 * game's own content, found through an environment variable.
 */
#include "AudioTestSupport.h"

#include "engine/audio/SoundBaker.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;
using AudioTest::ScratchContent;

namespace {

// Tests edit this text by searching it: the first "500" must stay the beep's frequency, and "hum:"
// must start the last entry.
const char* Sounds =
    R"(beep: { Type: SoundDescription, Kind: Tone, Frequency: 500, Duration: 0.1, SampleRate: 16000 }
hum: { Type: SoundDescription, Kind: Engine, Frequency: 60, Duration: 0.5, Loop: true, SampleRate: 16000 }
)";

const char* Bank = R"(Test:
  Type: SoundBank
  Parameters: [{ Name: RPM, Min: 0, Max: 100 }]
  Sounds:
    - { Name: beep }
    - { Name: hum, Loop: true, PitchBy: [{ Parameter: RPM, Curve: [[0, 1], [100, 2]] }] }
  Events:
    Beep: [{ Play: beep }]
    Hum: [{ Play: hum }, { Set: RPM, Value: 50 }]
)";

// Joins the reports into one string, so a test can search for a fragment without knowing which
// problem comes first.
std::string AllProblems() {
    std::string all;
    for (const std::string& problem : SoundBaker::Check())
        all += problem + "\n";
    return all;
}

} // namespace

TEST(SoundBaker, WritesEachClipOnceAndRedoesOnlyWhatChanged) {
    ScratchContent content;
    content.Write("audio/Sounds.yaml", Sounds);
    content.Write("audio/Banks.yaml", Bank);

    const SoundBaker::Result first = content.Bake();
    EXPECT_EQ(first.Written, 2);
    const WavFile beep = WavFile::Load(content.Baked.Path / "audio/clips/beep.wav");
    EXPECT_EQ(beep.SampleRate, 16000);
    // 0.1 s at 16000 samples a second is 1600 samples.
    EXPECT_EQ(beep.Samples.size(), 1600u);

    const SoundBaker::Result again = content.Bake();
    // Unchanged descriptions leave both clips as they are, so the counts swap from written to
    // kept.
    EXPECT_EQ(again.Written, 0);
    EXPECT_EQ(again.Kept, 2);

    std::string changed = Sounds;
    // Alters the beep alone, so one clip is written again and the hum is kept.
    changed.replace(changed.find("500"), 3, "600");
    content.Write("audio/Sounds.yaml", changed);
    const SoundBaker::Result third = content.Bake();
    EXPECT_EQ(third.Written, 1);
    EXPECT_EQ(third.Kept, 1);

    // The bank is emptied along with the hum's description, because a bank that plays a sound no
    // description makes is a reported problem and would make Bake throw.
    content.Write("audio/Banks.yaml", "");
    content.Write("audio/Sounds.yaml", changed.substr(0, changed.find("hum:"))); // hum is gone
    const SoundBaker::Result fourth = content.Bake();
    // A clip whose description is gone is deleted from the baked folder, not left as a stale file.
    EXPECT_EQ(fourth.Removed, 1);
    EXPECT_FALSE(std::filesystem::exists(content.Baked.Path / "audio/clips/hum.wav"));
}

TEST(SoundBaker, BadContentIsReportedAndNothingIsBaked) {
    struct Case {
        const char* sounds;
        const char* banks;
        const char* expected; // part of the report
    };
    // Each expected text is a fragment of the report. Where it has a file and number, the line
    // must be right too: Loud stands on the third line of its bank, hence Banks.yaml:3.
    const Case cases[] = {
        {"a: { Type: SoundDescription, Pitch: 3 }\n", "", "Sounds.yaml:1"},
        {"a: { Type: SoundDescription, Kind: Harp }\n", "", "Harp"},
        {"a: { Type: SoundDescription, Duration: 0 }\n", "", "sound a: Duration"},
        {"a: { Type: SoundDescription, Kind: Chime }\n", "", "sound a: a Chime needs Notes"},
        {Sounds, "T: { Type: SoundBank, Sounds: [{ Name: missing }] }\n",
         "bank T: sound missing plays missing, which no description makes"},
        {Sounds, "T: { Type: SoundBank, Sounds: [{ Name: beep }], Events: { Go: [{ Play: boop }] } }\n",
         "bank T: event Go names unknown sound boop"},
        {Sounds,
         "T: { Type: SoundBank, Sounds: [{ Name: beep }], Events: { Go: [{ Play: beep, Stop: beep }] } }\n",
         "bank T: event Go: an action is one of Play, Stop, StopAll or Set"},
        {Sounds, "T:\n  Type: SoundBank\n  Sounds: [{ Name: beep, Loud: true }]\n", "Banks.yaml:3"},
        {Sounds, "T: { Type: SoundBank, Sounds: [{ Name: beep, Pitch: 0 }] }\n",
         "sound beep: Pitch must be above 0"},
        {Sounds,
         "T: { Type: SoundBank, Sounds: [{ Name: beep, GainBy: [{ Parameter: X, Curve: [[1, 1], [0, 2]] }] "
         "}] }\n",
         "the X curve's points must rise"},
        {Sounds, "T: { Type: SoundBank, Sounds: [\n", "Banks.yaml"},
    };
    // New folders for each case, so the baked one starts empty and a clips folder found there
    // could only come from this Bake.
    for (const Case& c : cases) {
        ScratchContent content;
        content.Write("audio/Sounds.yaml", c.sounds);
        content.Write("audio/Banks.yaml", c.banks);
        const std::string report = AllProblems();
        EXPECT_NE(report.find(c.expected), std::string::npos) << "expected '" << c.expected << "', got:\n"
                                                              << report;
        // Bake refuses the whole content for one problem, even where the sound descriptions
        // themselves are good.
        EXPECT_THROW(content.Bake(), std::runtime_error);
        EXPECT_FALSE(std::filesystem::exists(content.Baked.Path / "audio/clips"));
    }
}

TEST(SoundBaker, AnEventNameBelongsToOneBank) {
    ScratchContent content;
    content.Write("audio/Sounds.yaml", Sounds);
    content.Write("audio/Banks.yaml",
                  R"(A: { Type: SoundBank, Sounds: [{ Name: beep }], Events: { Go: [{ Play: beep }] } }
B: { Type: SoundBank, Sounds: [{ Name: hum }], Events: { Go: [{ Play: hum }] } }
)");
    // The clash is reported against the second bank and names the first, so both places can be
    // found.
    EXPECT_NE(AllProblems().find("bank B: event Go is also in bank A"), std::string::npos) << AllProblems();
}

TEST(SoundBaker, TheGamesOwnSoundContentIsComplete) {
    const char* root = std::getenv("TANDOR_SOURCE_DIR");
    // The variable must be set: the assert stops the test before a path is built from a null
    // pointer.
    ASSERT_NE(root, nullptr);
    // The content folder is the single root, so the check has to pass without any baked clips.
    Resources::SetRoots({std::filesystem::path(root) / "content"});
    EXPECT_EQ(SoundBaker::Check(), std::vector<std::string>{});
    // This check covers all content, so problems outside the audio folder are passed over here.
    for (const std::string& problem : Resources::CheckAll()) // as the content check sees the files
        EXPECT_EQ(problem.find("audio/"), std::string::npos) << problem;
    const SoundBank* car = Resources::Load<SoundBank>("audio/In_Game");
    ASSERT_NE(car, nullptr);
    // PostEvent merely returns false for a name no bank has, so a renamed event would go quiet in
    // the game; here it fails by name.
    for (const char* event :
         {"Play_Muscle_Engine", "Play_Wind", "Play_Nitro", "Stop_Nitro", "Play_Tire_Screech",
          "Stop_Tire_Screech", "Play_Impact_Light", "Play_Impact_Medium", "Play_Impact_Heavy", "Reset_Car"})
        EXPECT_TRUE(car->Events.count(event)) << event;
    // The roots are shared by the whole process, and no ScratchContent is here to restore them for
    // later tests.
    Resources::SetRoots(Resources::DefaultRoots());
}
