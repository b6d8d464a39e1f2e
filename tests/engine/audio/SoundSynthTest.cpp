/*
 * Renders sound descriptions straight to samples, with no mixer or device, and checks their
 * length, peak, pitch and loop seam. A second group of checks sends samples through a WAV file and
 * back, to fix how floats become 16-bit values and how bad files fail.
 */
#include "AudioTestSupport.h"

#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using AudioTest::MeasureFrequency;

TEST(SoundSynth, EveryKindRendersFiniteSamplesPeakingAtItsGain) {
    using K = SoundDescription::Kinds;
    for (K kind : {K::Tone, K::Engine, K::Noise, K::Squeal, K::Whoosh, K::Thump, K::Click, K::Chime}) {
        SoundDescription d;
        d.Kind = kind;
        d.Duration = 0.4f;
        // Set for all kinds so that one description serves the loop; a Chime cannot do without
        // notes.
        d.Notes = {440, 660};
        d.Gain = 0.6f;
        const std::vector<float> samples = SoundSynth::Render(d, 48000);
        // 0.4 s at 48000 samples a second is 19200.
        ASSERT_EQ(samples.size(), 19200u) << int(kind);
        float peak = 0;
        for (float s : samples) {
            ASSERT_TRUE(std::isfinite(s)) << int(kind);
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_NEAR(peak, 0.6f, 1e-4f) << int(kind);
        EXPECT_EQ(samples, SoundSynth::Render(d, 48000)) << "the same description renders the same samples";
    }
}

TEST(SoundSynth, ToneHasItsPitchAndLoopsJoinWithoutAJump) {
    SoundDescription tone;
    tone.Frequency = 441.3f; // nudged to 441 Hz: a whole number of cycles in the one-second loop
    tone.Loop = true;
    const std::vector<float> samples = SoundSynth::Render(tone, 48000);
    EXPECT_NEAR(MeasureFrequency(samples, 48000), 441.0, 0.05);

    SoundDescription wind;
    wind.Kind = SoundDescription::Kinds::Noise;
    wind.Duration = 1;
    wind.Loop = true;
    for (const SoundDescription* d : {&tone, &wind}) {
        const std::vector<float> s = SoundSynth::Render(*d, 48000);
        double largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, double(std::abs(s[i] - s[i - 1])));
        // Played in a loop, the last sample is followed by the first. That step may be no larger
        // than the largest one inside the clip, with 1% to spare, or the seam would click.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep * 1.01) << "loop seam of kind " << int(d->Kind);
    }
}

TEST(SoundSynth, EngineNoteRisesWithItsFundamental) {
    SoundDescription engine;
    engine.Kind = SoundDescription::Kinds::Engine;
    // The fundamental alone, since strong overtones could add zero crossings and upset the
    // frequency measurement.
    engine.Harmonics = {1};
    engine.Frequency = 100;
    const double low = MeasureFrequency(SoundSynth::Render(engine, 48000), 48000);
    engine.Frequency = 200;
    const double high = MeasureFrequency(SoundSynth::Render(engine, 48000), 48000);
    EXPECT_NEAR(high / low, 2.0, 0.05);
}

TEST(WavFile, SavesAndLoadsSamplesExactly) {
    AudioTest::ScratchFolder folder;
    const float in[] = {0, 0.5f, -0.5f, 1, -1, 2 /* clipped */, NAN};
    const WavFile wav = WavFile::FromFloats(in, 22050);
    wav.Save(folder.Path / "a.wav");
    const WavFile back = WavFile::Load(folder.Path / "a.wav");
    EXPECT_EQ(back.SampleRate, 22050);
    // Full scale is 32767 on both sides, so -1 gives -32767. Half is 16383.5, rounded away from
    // zero to 16384. The 2 is held to full scale and NAN becomes 0.
    EXPECT_EQ(back.Samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, 0}));

    // Starts with the right tag but has no usable chunks, so the loader must look past the first
    // bytes and throw.
    folder.Write("bad.wav", "RIFF....WAVEjunk");
    EXPECT_THROW(WavFile::Load(folder.Path / "bad.wav"), std::runtime_error);
    EXPECT_THROW(WavFile::Load(folder.Path / "missing.wav"), std::runtime_error);
}
