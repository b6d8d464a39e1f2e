/// Appends the little-endian primitives of a ghost file to a byte buffer.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tandor {

class GhostWriter {
public:
    void WriteInt32(std::int32_t value);
    void WriteInt8(std::int8_t value) { WriteUInt8(static_cast<std::uint8_t>(value)); }
    void WriteUInt8(std::uint8_t value) { mBytes.push_back(value); }
    void WriteFloat(float value);
    void WriteBool(bool value) { WriteUInt8(value ? 1 : 0); }
    /// Throws GhostFormatError when the text is not valid UTF-8.
    void WriteString(std::string_view utf8);

    std::vector<std::uint8_t>& Bytes() { return mBytes; }

private:
    std::vector<std::uint8_t> mBytes;
};

} // namespace Tandor
