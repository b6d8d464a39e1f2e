/*
 * Turns a description into samples in three stages: the chosen kind fills a buffer of doubles, the
 * ends are joined for a loop or ramped for a one-shot, and the result is scaled to the wanted
 * peak. Scaling comes last because the earlier stages change the level, so the factors inside a
 * kind set only the balance between its parts. Noise, filters and phase are local to one call.
 */
#include "engine/audio/SoundSynth.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

/// xorshift32: tiny, fast and the same everywhere, which is all noise for a bake needs.
class Noise {
public:
    // Xorshift never leaves a zero state, so seed 0 is replaced; otherwise the noise would be a
    // constant.
    explicit Noise(unsigned seed) : mState(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        // The state runs from 1 to 4294967295, which maps to about -1 … 1.
        return mState / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t mState;
};

/// One-pole low-pass; alpha from the corner frequency.
struct LowPass {
    double Value = 0;
    double Step(double in, double cutoff, double rate) {
        // The 1 Hz floor keeps alpha above 0. A 1200 Hz corner at 48000 samples per second gives
        // about 0.145, the share of the remaining gap closed per sample.
        const double alpha = 1 - std::exp(-TwoPi * std::max(1.0, cutoff) / rate);
        Value += alpha * (in - Value);
        return Value;
    }
};

/// Rounds a rate to whole cycles per pass when looping; at least one cycle.
double Snap(double hz, double seconds, bool loop) {
    if (!loop) return hz;
    // For 440.3 Hz over 2 s, 880.6 cycles round to 881, giving 440.5 Hz.
    return std::max(1.0, std::round(hz * seconds)) / seconds;
}

double Harmonic(const std::vector<float>& harmonics, double phase) {
    double sum = 0;
    for (size_t k = 0; k < harmonics.size(); ++k)
        sum += harmonics[k] * std::sin(phase * double(k + 1));
    return sum;
}

} // namespace

std::vector<float> SoundSynth::Render(const SoundDescription& d, int sampleRate) {
    // The rate comes from the argument, not from the description's SampleRate. The floors here and
    // on the next line keep the length at one sample or more.
    const double rate = std::max(8000, sampleRate);
    const double seconds = std::max(1.0 / rate, double(d.Duration));
    const size_t length = static_cast<size_t>(std::llround(seconds * rate));
    // A loop is rendered past its end and the overhang is faded into its start.
    const size_t fade = d.Loop ? std::min(length / 4, static_cast<size_t>(0.1 * rate)) : 0;
    std::vector<double> out(length + fade);
    Noise noise(d.Seed);
    LowPass lp1, lp2;
    double phase = 0;

    const double f = d.Frequency;
    switch (d.Kind) {
    case SoundDescription::Kinds::Tone: {
        const double hz = Snap(f, seconds, d.Loop);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = Harmonic(d.Harmonics, TwoPi * hz * double(i) / rate);
        break;
    }
    case SoundDescription::Kinds::Engine: {
        // The firing pulse runs at half the fundamental; snapping it keeps every harmonic whole too.
        const double pulse = Snap(f / 2, seconds, d.Loop);
        const double hz = 2 * pulse;
        const double r = std::clamp(double(d.Roughness), 0.0, 1.0);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            const double body = Harmonic(d.Harmonics, TwoPi * hz * t);
            const double beat = std::sin(TwoPi * pulse * t);
            const double rumble = lp1.Step(noise.Next(), hz * 4, rate);
            // At r = 0 this is the body alone; at r = 1 the beat swings the body between silence
            // and full level.
            out[i] = body * (1 - r / 2 + r / 2 * beat) + 0.3 * r * beat + 0.15 * r * rumble;
        }
        break;
    }
    case SoundDescription::Kinds::Noise: {
        const double gust = Snap(0.5, seconds, d.Loop);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            // Two equal filters in series cut the highs more steeply than one.
            const double n = lp2.Step(lp1.Step(noise.Next(), d.Cutoff, rate), d.Cutoff, rate);
            out[i] = n * (0.7 + 0.3 * std::sin(TwoPi * gust * t));
        }
        break;
    }
    case SoundDescription::Kinds::Squeal: {
        const double hz = Snap(f, seconds, d.Loop);
        const double vibrato = Snap(6, seconds, d.Loop);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            // Phase is summed step by step because the pitch moves. Whole vibrato cycles cancel
            // out, so a looped pass still ends on a whole cycle.
            phase += TwoPi * hz * (1 + 0.03 * std::sin(TwoPi * vibrato * t)) / rate;
            const double hiss = noise.Next() - lp1.Step(noise.Next(), 3000, rate);
            out[i] = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * hiss;
        }
        break;
    }
    case SoundDescription::Kinds::Whoosh: {
        const double swell = Snap(1.5, seconds, d.Loop);
        const double hz = Snap(f, seconds, d.Loop);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            const double s = std::sin(std::numbers::pi * swell * t);
            // Squaring s gives one rise and fall per cycle of swell; a Cutoff of 1200 moves
            // between 420 and 1200 Hz.
            const double cutoff = d.Cutoff * (0.35 + 0.65 * s * s);
            const double n = lp2.Step(lp1.Step(noise.Next(), cutoff, rate), cutoff, rate);
            out[i] = n + 0.25 * std::sin(TwoPi * hz * t);
        }
        break;
    }
    case SoundDescription::Kinds::Thump: {
        // The body fades to e^-5, under 1 %, by the end, while the pitch falls from f towards f /
        // 2.
        const double decay = seconds / 5, drop = seconds / 8;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            phase += TwoPi * f * (0.5 + 0.5 * std::exp(-t / drop)) / rate;
            // The crack of the panel is what carries over a running engine, whose note covers
            // the low body: it rings for some tens of milliseconds, not a single click.
            const double crack = lp1.Step(noise.Next(), d.Cutoff, rate) * std::exp(-t / 0.025);
            out[i] = Harmonic(d.Harmonics, phase) * std::exp(-t / decay) + crack;
        }
        break;
    }
    case SoundDescription::Kinds::Click: {
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            out[i] =
                std::sin(TwoPi * f * t) * std::exp(-t / 0.004) + 0.3 * noise.Next() * std::exp(-t / 0.0015);
        }
        break;
    }
    case SoundDescription::Kinds::Chime: {
        const size_t n = d.Notes.size();
        // Starts are at most 0.09 s apart and stay in the first half of the sound: 3 notes in 0.3
        // s begin at 0, 0.05 and 0.1 s.
        const double spacing = std::min(0.09, seconds / double(2 * std::max<size_t>(n, 1)));
        const double ring = seconds * 0.25;
        for (size_t j = 0; j < n; ++j) {
            const size_t begin = static_cast<size_t>(double(j) * spacing * rate);
            for (size_t i = begin; i < out.size(); ++i) {
                const double t = double(i - begin) / rate;
                const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / ring);
                out[i] += envelope * Harmonic(d.Harmonics, TwoPi * d.Notes[j] * t);
            }
        }
        break;
    }
    }

    // A 2 s loop at 48000 has length 96000 and fade 4800. Sample 0 becomes sample 96000, the
    // natural successor of the last one kept, so the seam is continuous; the original start then
    // fades in. This must run before the resize drops the overhang.
    for (size_t i = 0; i < fade; ++i) {
        const double w = double(i) / double(fade);
        out[i] = out[i] * w + out[length + i] * (1 - w);
    }
    out.resize(length);
    if (!d.Loop) {
        // Short ramps at both ends so that a one-shot never starts or stops with a click.
        const size_t in = std::min(length, static_cast<size_t>(0.001 * rate));
        const size_t tail = std::min(length, static_cast<size_t>(0.005 * rate));
        for (size_t i = 0; i < in; ++i)
            out[i] *= double(i) / double(in);
        for (size_t i = 0; i < tail; ++i)
            out[length - 1 - i] *= double(i) / double(tail);
    }

    double peak = 0;
    for (double s : out)
        peak = std::max(peak, std::abs(s));
    // Silence has no peak to divide by, so it stays silent. A peak of 1.6 with Gain 0.8 gives a
    // scale of 0.5.
    const double scale = peak > 0 ? std::clamp(double(d.Gain), 0.0, 1.0) / peak : 0;
    std::vector<float> samples(length);
    for (size_t i = 0; i < length; ++i)
        samples[i] = static_cast<float>(out[i] * scale);
    return samples;
}

} // namespace Engine
