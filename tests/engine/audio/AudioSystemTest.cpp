/*
 * Plays events through an audio system that renders into memory, then checks the samples for
 * pitch, level and left-right balance, along with the count of playing sounds. The fixture writes
 * YAML, bakes it to clips and loads the bank, in that order, so a test starts with the bank ready.
 * Sound time moves on as the tests render, so a sound's end or a new setting shows up after a
 * Listen or Balance call. The last two tests use a system of their own without a device and check
 * that calls still answer.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/SoundBaker.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentLists.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace Engine;
using AudioTest::MeasureFrequency;
using AudioTest::Rms;

namespace {

constexpr int Rate = 48000;

/// A baked bank of steady tones, heard through the loopback device.
class AudioSystemTest : public ::testing::Test {
protected:
    // Baking has to come before LoadBank, since the bank's sounds play the baked clips. The
    // asserts here keep a test body from running against a system that did not open or a bank that
    // did not load.
    void SetUp() override {
        content.Write("audio/Sounds.yaml", R"(
tone: { Type: SoundDescription, Kind: Tone, Frequency: 400, Duration: 1, Loop: true, Gain: 0.5 }
blip: { Type: SoundDescription, Kind: Tone, Frequency: 1000, Duration: 0.05, Gain: 0.5 }
)");
        // The curves give the numbers the tests expect: RPM 0 to 100 scales pitch from 1 to 2, so
        // the 400 Hz tone sounds at 600 Hz for RPM 50. Throttle defaults to 100, so a tone starts
        // at full gain without being set.
        content.Write("audio/Banks.yaml", R"(
Test:
  Type: SoundBank
  Parameters:
    - { Name: RPM, Min: 0, Max: 100, Default: 0 }
    - { Name: Throttle, Min: 0, Max: 100, Default: 100 }
  Sounds:
    - Name: tone
      Loop: true
      PitchBy: [{ Parameter: RPM, Curve: [[0, 1], [100, 2]] }]
      GainBy: [{ Parameter: Throttle, Curve: [[0, 0], [100, 1]] }]
    - { Name: blip }
    - { Name: beacon, Clip: tone, Loop: true, Spatial: true, ReferenceDistance: 1 }
  Events:
    Start: [{ Play: tone }]
    Stop: [{ Stop: tone }]
    Blip: [{ Play: blip }]
    Beacon: [{ Play: beacon }]
    Reset: [{ StopAll: true }, { Set: RPM, Value: 0 }]
)");
        content.Bake();
        ASSERT_TRUE(audio.InitialiseLoopback(Rate));
        ASSERT_TRUE(audio.LoadBank("Test"));
    }

    // Frame hooks and destroyed objects outlive a single test, so both are cleared while the audio
    // member still exists.
    void TearDown() override {
        FrameLoop::Reset();
        Object::FlushDestroyed();
    }

    // The two parts of a frame the spatial test needs: pending starts run first, so a component
    // just added is started before its late update.
    static void LateFrame() {
        detail::ComponentLists::Instance().RunPendingStarts();
        detail::ComponentLists::Instance().RunLateUpdates();
    }

    /// Left and right levels of a quarter second.
    std::pair<double, double> Balance() {
        // Interleaved stereo: 2 * 48000 / 4 is 24000 floats, or 12000 frames. The first 1024
        // frames are rendered and then overwritten, so gains still gliding are not measured.
        std::vector<float> stereo(2 * Rate / 4);
        audio.Render(std::span(stereo).first(2 * 1024));
        audio.Render(stereo);
        double left = 0, right = 0;
        for (size_t i = 0; i < stereo.size(); i += 2) {
            left += double(stereo[i]) * stereo[i];
            right += double(stereo[i + 1]) * stereo[i + 1];
        }
        // Roots of summed squares, not averaged: both sides have the same number of samples, so
        // their ratio is still the ratio of levels.
        return {std::sqrt(left), std::sqrt(right)};
    }

    /// Renders a quarter of a second and returns its left channel, skipping the first block, in which the
    /// mixer may still be gliding to new gains.
    std::vector<float> Listen() {
        std::vector<float> stereo(2 * Rate / 4);
        audio.Render(std::span(stereo).first(2 * 1024));
        audio.Render(stereo);
        std::vector<float> left(stereo.size() / 2);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = stereo[2 * i];
        return left;
    }

    // Declared before the audio system and so destroyed after it: the folders and catalogue roots
    // last as long as the system does.
    AudioTest::ScratchContent content;
    AudioSystem audio;
};

} // namespace

TEST_F(AudioSystemTest, AParameterChangeIsHeardAsAPitch) {
    const EmitterId car = audio.CreateEmitter();
    EXPECT_TRUE(audio.PostEvent("Start", car));
    EXPECT_NEAR(MeasureFrequency(Listen(), Rate), 400, 2);

    // The curve's end doubles the pitch: 400 Hz * 2 is 800 Hz. The loop is not restarted; the
    // running voice changes.
    audio.SetParameter("RPM", 100, car);
    EXPECT_NEAR(MeasureFrequency(Listen(), Rate), 800, 4);
    audio.SetParameter("RPM", 50, car);
    EXPECT_NEAR(MeasureFrequency(Listen(), Rate), 600, 3);

    // A global value yields to the emitter's own, and out-of-range values are held to the range.
    audio.SetParameter("RPM", 0);
    EXPECT_NEAR(MeasureFrequency(Listen(), Rate), 600, 3);
    audio.SetParameter("RPM", 1000, car);
    EXPECT_FLOAT_EQ(audio.GetParameter("RPM", car), 100);
}

TEST_F(AudioSystemTest, GainFollowsItsCurveAndTheMasterVolume) {
    const EmitterId car = audio.CreateEmitter();
    audio.PostEvent("Start", car);
    const double full = Rms(Listen());
    // Also guards the divisions below: a silent start would make the ratios meaningless.
    EXPECT_GT(full, 0.05);

    audio.SetParameter("Throttle", 50, car);
    EXPECT_NEAR(Rms(Listen()) / full, 0.5, 0.03);
    // The two gains multiply: half throttle and half volume give 0.5 * 0.5 = 0.25 of the first
    // level. The volume is set without an emitter, yet it acts on the car's sound.
    audio.SetParameter(AudioSystem::VolumeParameter, 50);
    EXPECT_NEAR(Rms(Listen()) / full, 0.25, 0.03);
    audio.SetParameter(AudioSystem::VolumeParameter, 0);
    EXPECT_LT(Rms(Listen()), 1e-4);
}

TEST_F(AudioSystemTest, EventsStartStopAndResetSounds) {
    const EmitterId car = audio.CreateEmitter(), other = audio.CreateEmitter();
    audio.PostEvent("Start", car);
    audio.PostEvent("Start", car); // a loop already sounding is not doubled
    audio.PostEvent("Start", other);
    // One loop for each emitter: three posts, of which the second added nothing.
    EXPECT_EQ(audio.PlayingCount(), 2);

    audio.PostEvent("Stop", other);
    EXPECT_FALSE(audio.IsPlaying("tone", other));
    EXPECT_TRUE(audio.IsPlaying("tone", car));

    audio.SetParameter("RPM", 80, car);
    audio.PostEvent("Reset", car);
    EXPECT_EQ(audio.PlayingCount(), 0);
    // The event's Set action replaces the car's own 80; had it reached just the global value, the
    // car would still answer 80.
    EXPECT_FLOAT_EQ(audio.GetParameter("RPM", car), 0);
    EXPECT_LT(Rms(Listen()), 1e-4);

    audio.PostEvent("Blip");
    EXPECT_EQ(audio.PlayingCount(), 1);
    Listen(); // the 50 ms one-shot runs out, and the frame's audio update lets it go
    // The hooks tie the audio update to the frame loop, so they must be added before RunFrame for
    // the ended voice to be released.
    AddAudioFrameHooks();
    FrameLoop::RunFrame();
    EXPECT_EQ(audio.PlayingCount(), 0);

    EXPECT_FALSE(audio.PostEvent("NoSuchEvent", car));
    EXPECT_FALSE(audio.PostEvent("Start", 999)); // an emitter that was never made
    audio.PostEvent("Start", car);
    audio.StopAll();
    EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(AudioSystemTest, ACrowdOfOneShotsNeverStealsARunningLoop) {
    audio.PostEvent("Start");
    // Nothing is rendered between the posts, so no blip can run out and free its voice: the limit
    // is truly reached, and the loop holds one of the places.
    for (int i = 0; i < 2 * AudioSystem::MaxVoices; ++i)
        audio.PostEvent("Blip");
    EXPECT_EQ(audio.PlayingCount(), AudioSystem::MaxVoices);
    // Emitter 0 is where an event posted without an emitter plays.
    EXPECT_TRUE(audio.IsPlaying("tone", 0));
}

TEST_F(AudioSystemTest, UnloadingABankSilencesItsSounds) {
    audio.PostEvent("Start");
    // Unloading happens while the loop sounds, so it has to stop the voice as well as forget the
    // events.
    audio.UnloadBank("Test");
    EXPECT_FALSE(audio.IsBankLoaded("Test"));
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_FALSE(audio.PostEvent("Start"));
    EXPECT_FALSE(audio.LoadBank("Missing"));
}

TEST_F(AudioSystemTest, SpatialSoundsComeFromTheirEmitterSide) {
    SceneObject& car = SceneObject::Create("Car");
    car.GetTransform().SetPosition({5, 0, 0}); // to the right of a listener looking along +z
    SceneObject& camera = SceneObject::Create("Camera");
    camera.AddComponent<AudioListener>();
    AudioEmitter& emitter = AudioEmitter::Of(car);
    // A second call finds the emitter already on the object instead of adding another.
    EXPECT_EQ(&AudioEmitter::Of(car), &emitter);
    ASSERT_TRUE(emitter.PostEvent("Beacon"));
    // The positions reach the mixer in the late update, so it runs before each measurement.
    LateFrame();
    auto [left, right] = Balance();
    EXPECT_GT(right, 2 * left);

    camera.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0)); // turned round, the car is on the left
    LateFrame();
    std::tie(left, right) = Balance();
    EXPECT_GT(left, 2 * right);

    emitter.SetParameter("RPM", 40);
    EXPECT_FLOAT_EQ(emitter.GetParameter("RPM"), 40);
    // The emitter reference dangles from here on, so the check asks the audio system itself.
    Object::DestroyImmediate(&car); // an object's sounds go with it
    EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST(AudioSystemDeathTest, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    // A process of its own: the sound library reads its driver list once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 if opening failed, the system is silent yet still current, and all
    // the calls together logged a single line. The message is matched against the child's error
    // output.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            int lines = 0;
            Log::AddCallback([&](const LogEntry&) { ++lines; });
            AudioSystem audio;
            const bool opened = audio.Initialise();
            audio.PostEvent("Anything");
            audio.SetParameter(AudioSystem::VolumeParameter, 50);
            audio.StopAll();
            std::exit(!opened && audio.IsSilent() && AudioSystem::Current() == &audio && lines == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "No sound device could be opened");
}

TEST(AudioSystem, WithoutADeviceEverythingStillAnswers) {
    AudioSystem audio; // never initialised: silent
    EXPECT_TRUE(audio.IsSilent());
    std::vector<std::string> posted;
    // The hook hears the name even though PostEvent returns false, so posted events can be
    // observed without a device or a bank.
    audio.OnPostEvent = [&](std::string_view name, EmitterId) { posted.emplace_back(name); };
    const EmitterId e = audio.CreateEmitter();
    EXPECT_FALSE(audio.PostEvent("Play_Muscle_Engine", e));
    audio.SetParameter("RPM", 10, e);
    audio.SetEmitterPosition(e, {1, 2, 3});
    audio.StopAll();
    audio.Update();
    // Filled with ones so that the zeros below prove Render overwrites the buffer rather than
    // leaving it alone.
    std::vector<float> buffer(64, 1.0f);
    audio.Render(buffer);
    EXPECT_EQ(buffer, std::vector<float>(64, 0.0f));
    EXPECT_EQ(posted, std::vector<std::string>{"Play_Muscle_Engine"});
    EXPECT_FLOAT_EQ(audio.GetParameter(AudioSystem::VolumeParameter), AudioSystem::DefaultVolume);
}
