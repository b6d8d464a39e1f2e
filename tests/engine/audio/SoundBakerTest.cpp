#include "AudioTestSupport.h"

#include "engine/audio/SoundBaker.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;
using AudioTest::ScratchFolder;

namespace {

const char* Sounds = R"(SampleRate: 16000
Sounds:
  - { Name: beep, Kind: Tone, Frequency: 500, Duration: 0.1 }
  - { Name: hum, Kind: Engine, Frequency: 60, Duration: 0.5, Loop: true }
)";

const char* Bank = R"(Parameters:
  - { Name: RPM, Min: 0, Max: 100 }
Sounds:
  - { Name: beep }
  - Name: hum
    Loop: true
    PitchBy: [{ Parameter: RPM, Curve: [[0, 1], [100, 2]] }]
Events:
  Beep: [{ Play: beep }]
  Hum: [{ Play: hum }, { Set: RPM, Value: 50 }]
  Quiet: [{ StopAll: true }]
)";

std::string FirstProblem(const ScratchFolder& folder) {
    const std::vector<std::string> problems = SoundBaker::Check(folder.Path);
    return problems.empty() ? "" : problems.front();
}

} // namespace

TEST(SoundBaker, WritesEachSoundOnceAndRedoesOnlyWhatChanged) {
    ScratchFolder source, out;
    source.Write("sounds.yaml", Sounds);
    source.Write("banks/Test.yaml", Bank);

    const SoundBaker::Result first = SoundBaker::Bake(source.Path, out.Path);
    EXPECT_EQ(first.Written, 3); // two sounds and the bank
    const WavFile beep = WavFile::Load(out.Path / "beep.wav");
    EXPECT_EQ(beep.SampleRate, 16000);
    EXPECT_EQ(beep.Samples.size(), 1600u);
    EXPECT_TRUE(std::filesystem::exists(out.Path / "banks" / "Test.yaml"));

    const SoundBaker::Result again = SoundBaker::Bake(source.Path, out.Path);
    EXPECT_EQ(again.Written, 0);
    EXPECT_EQ(again.Kept, 2);

    std::string changed = Sounds;
    changed.replace(changed.find("500"), 3, "600");
    source.Write("sounds.yaml", changed);
    const SoundBaker::Result third = SoundBaker::Bake(source.Path, out.Path);
    EXPECT_EQ(third.Written, 1);
    EXPECT_EQ(third.Kept, 1);
}

TEST(SoundBaker, BadContentNamesItsFileAndLine) {
    struct Case {
        const char* sounds;
        const char* bank;
        const char* expected; // part of the first problem
    };
    const Case cases[] = {
        {"Sounds:\n  - { Name: a, Kind: Tone, Pitch: 3 }\n", "", "sounds.yaml:2: unknown field 'Pitch'"},
        {"Sounds:\n  - { Name: a, Kind: Harp }\n", "", "sounds.yaml:2: unknown sound kind 'Harp'"},
        {"Sounds:\n  - { Name: a, Kind: Tone, Duration: 0 }\n", "", "sounds.yaml:2: Duration"},
        {"Sounds:\n  - { Name: a, Kind: Chime }\n", "", "a Chime needs Notes"},
        {Sounds, "Sounds:\n  - { Name: missing }\n", "plays 'missing.wav', which no description makes"},
        {Sounds, "Sounds:\n  - { Name: beep }\nEvents:\n  Go: [{ Play: boop }]\n",
         "Test.yaml:4: event 'Go' names unknown sound 'boop'"},
        {Sounds, "Sounds:\n  - { Name: beep, Loud: true }\n", "Test.yaml:2: unknown field 'Loud'"},
        {Sounds, "Sounds:\n  - Name: beep\n    PitchBy: [{ Parameter: X, Curve: [[1, 1], [0, 2]] }]\n",
         "Test.yaml:3: curve points must rise"},
        {Sounds, "Sounds: [\n", "Test.yaml:"},
    };
    for (const Case& c : cases) {
        ScratchFolder source;
        source.Write("sounds.yaml", c.sounds);
        if (*c.bank) source.Write("banks/Test.yaml", c.bank);
        EXPECT_NE(FirstProblem(source).find(c.expected), std::string::npos)
            << "expected '" << c.expected << "', got '" << FirstProblem(source) << "'";
        ScratchFolder out;
        EXPECT_THROW(SoundBaker::Bake(source.Path, out.Path), std::runtime_error);
    }
}

TEST(SoundBaker, AnEventNameBelongsToOneBank) {
    ScratchFolder source;
    source.Write("sounds.yaml", Sounds);
    source.Write("banks/A.yaml", "Sounds: [{ Name: beep }]\nEvents: { Go: [{ Play: beep }] }\n");
    source.Write("banks/B.yaml", "Sounds: [{ Name: hum }]\nEvents: { Go: [{ Play: hum }] }\n");
    EXPECT_NE(FirstProblem(source).find("event 'Go' is also in bank 'A'"), std::string::npos)
        << FirstProblem(source);
}

TEST(SoundBaker, TheGamesOwnSoundContentIsComplete) {
    const char* root = std::getenv("TANDOR_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const std::filesystem::path audio = std::filesystem::path(root) / "content" / "audio";
    EXPECT_EQ(SoundBaker::Check(audio), std::vector<std::string>{});
    const SoundBank car = SoundBank::Load(audio / "banks" / "In_Game.yaml");
    for (const char* event :
         {"Play_Muscle_Engine", "Play_Wind", "Play_Nitro", "Stop_Nitro", "Play_Tire_Screech",
          "Stop_Tire_Screech", "Play_Impact_Light", "Play_Impact_Medium", "Play_Impact_Heavy", "Reset_Car"}) {
        bool found = false;
        for (const SoundEventDefinition& e : car.Events)
            found = found || e.Name == event;
        EXPECT_TRUE(found) << event;
    }
}
