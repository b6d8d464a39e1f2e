/*
 * Converts between float samples, 16-bit mono data and RIFF WAVE bytes. Save writes a fixed
 * 44-byte header followed by the samples, while Load reads a whole file and hands it to Parse,
 * which walks the chunks and so also takes files with extra ones. Numbers are packed and unpacked
 * byte by byte, lowest first, so the machine's own byte order does not matter.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

void Put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
std::uint32_t Get32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

} // namespace

WavFile WavFile::FromFloats(std::span<const float> samples, int sampleRate) {
    WavFile wav;
    wav.SampleRate = sampleRate;
    wav.Samples.reserve(samples.size());
    for (float s : samples) {
        // NaN and infinities become silence; clamp alone would let NaN through to the integer
        // conversion.
        const float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Full scale is symmetric: 1 gives 32767 and -1 gives -32767, so -32768 is not produced.
        wav.Samples.push_back(static_cast<std::int16_t>(std::lrint(clipped * 32767.0f)));
    }
    return wav;
}

void WavFile::Save(const std::filesystem::path& path) const {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(Samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte chunk header: 100 samples make 200 data bytes, a
    // size of 236 and a file of 244 bytes.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(SampleRate));
    // Bytes per second, then bytes per frame, then bits per sample; they must agree with the mono
    // 16-bit layout.
    Put32(out, static_cast<std::uint32_t>(SampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (std::int16_t s : Samples)
        Put16(out, static_cast<std::uint16_t>(s));

    // Written beside the target and renamed, so a reader never sees half a file.
    std::filesystem::path temp = path;
    // Adding to the full path keeps the temporary file in the target's folder.
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file) throw std::runtime_error(path.string() + ": cannot be written");
    }
    std::filesystem::rename(temp, path);
}

WavFile WavFile::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path.string() + ": cannot be read");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Parse(bytes, path.string());
}

WavFile WavFile::Parse(std::span<const std::uint8_t> bytes, const std::string& name) {
    auto bad = [&](const char* why) { return std::runtime_error(name + ": " + why); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw bad("not a WAVE file");

    int channels = 0, bits = 0, rate = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    // Fewer than 8 bytes left over cannot hold a chunk header and are ignored.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Get32(&bytes[at + 4]);
        const size_t body = at + 8;
        // Subtracting cannot wrap, because the loop condition ensures that body is within the
        // file.
        if (size > bytes.size() - body) throw bad("a chunk runs past the end of the file");
        // A format chunk under 16 bytes is passed over, which leaves bits at 0 and fails the check
        // after the loop.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            if (Get16(&bytes[body]) != 1) throw bad("only PCM data is read");
            channels = Get16(&bytes[body + 2]);
            rate = static_cast<int>(Get32(&bytes[body + 4]));
            bits = Get16(&bytes[body + 14]);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            data = &bytes[body];
            dataSize = size;
        }
        // Chunks start on even offsets: one of 5 bytes is followed by a padding byte, so the walk
        // moves on by 6.
        at = body + size + (size & 1);
    }
    // Checked after the walk, so the order of the chunks is free. A rate too large for int turns
    // negative and is refused here.
    if (!data || bits != 16 || (channels != 1 && channels != 2) || rate <= 0)
        throw bad("expected 16-bit mono or stereo PCM");

    WavFile wav;
    wav.SampleRate = rate;
    // An incomplete last frame is dropped: 10 bytes of stereo give 2 frames.
    const size_t frames = dataSize / (2 * static_cast<size_t>(channels));
    wav.Samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += static_cast<std::int16_t>(
                Get16(data + 2 * (i * static_cast<size_t>(channels) + static_cast<size_t>(c))));
        // The sum is an int, so two loud channels cannot overflow; the average rounds towards
        // zero.
        wav.Samples[i] = static_cast<std::int16_t>(sum / channels);
    }
    return wav;
}

} // namespace Engine
