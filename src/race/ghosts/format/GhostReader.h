/// Reads the little-endian primitives of a ghost file from bytes in memory, checking every length
/// against the bytes that are left so a corrupt count can never make it allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace Tandor {

/// A ghost file that ends early or holds a malformed value.
class GhostFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GhostReader {
public:
    explicit GhostReader(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}

    std::int32_t ReadInt32();
    std::int8_t ReadInt8();
    std::uint8_t ReadUInt8();
    float ReadFloat();
    bool ReadBool();
    /// A 7-bit length prefix, then that many bytes of UTF-8.
    std::string ReadString();

    std::size_t Remaining() const { return mBytes.size() - mPosition; }
    std::size_t Position() const { return mPosition; }

private:
    void Need(std::size_t count, const char* what) const;
    std::uint32_t Read7BitLength();

    std::span<const std::uint8_t> mBytes;
    std::size_t mPosition = 0;
};

} // namespace Tandor
