/// Mono 16-bit PCM sound data and its RIFF WAVE file form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct WavFile {
    int SampleRate = 48000;            ///< Samples per second.
    std::vector<std::int16_t> Samples; ///< Mono.

    /// From float samples in -1 … 1; values outside are clipped.
    static WavFile FromFloats(std::span<const float> samples, int sampleRate);

    /// Throws std::runtime_error when the file cannot be written.
    void Save(const std::filesystem::path& path) const;
    /// Reads mono or stereo (mixed down) 16-bit PCM. Throws std::runtime_error naming the file otherwise.
    static WavFile Load(const std::filesystem::path& path);
    /// The same from a file's bytes; `name` is what errors show.
    static WavFile Parse(std::span<const std::uint8_t> bytes, const std::string& name);
};

} // namespace Engine
