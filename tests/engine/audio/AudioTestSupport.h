// Shared helpers for the audio tests: a scratch folder and a frequency meter.
#pragma once

#include "engine/audio/SoundBaker.h"
#include "engine/scene/Resources.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace AudioTest {

/// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tandor-audio-XXXXXX").string();
        Path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((Path / relative).parent_path());
        std::ofstream(Path / relative) << text;
    }
    std::filesystem::path Path;
};

/// A content folder and a baked one, made the catalogue's roots for the object's life.
class ScratchContent {
public:
    ScratchContent() { Use(); }
    ~ScratchContent() { Engine::Resources::SetRoots(Engine::Resources::DefaultRoots()); }
    void Write(const std::string& relative, const std::string& text) const {
        Content.Write(relative, text);
        Use();
    }
    void Use() const { Engine::Resources::SetRoots({Content.Path, Baked.Path}); }
    /// Bakes, then indexes the new clips.
    Engine::SoundBaker::Result Bake() const {
        Engine::SoundBaker::Result result = Engine::SoundBaker::Bake(Baked.Path);
        Use();
        return result;
    }

    ScratchFolder Content, Baked;
};

/// Hz of a steady tone, from the time between its first and last rising zero crossings.
inline double MeasureFrequency(std::span<const float> samples, int sampleRate, int stride = 1) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = stride; i < samples.size(); i += stride) {
        const float a = samples[i - stride], b = samples[i];
        if (a < 0 && b >= 0) {
            const double at = (double(i - stride) / stride + a / (a - b)) / sampleRate;
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) / (last - first) : 0;
}

inline double Rms(std::span<const float> samples) {
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

} // namespace AudioTest
