/*
 * Encodes primitives at the end of a growing buffer, in the form GhostReader decodes.
 */
#include "race/ghosts/format/GhostWriter.h"

#include "engine/core/Utf.h"
#include "race/ghosts/format/GhostReader.h"

#include <bit>

namespace Tandor {

void GhostWriter::WriteInt32(std::int32_t value) {
    auto v = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        mBytes.push_back(std::uint8_t(v >> (8 * i)));
}

void GhostWriter::WriteFloat(float value) {
    WriteInt32(std::bit_cast<std::int32_t>(value));
}

void GhostWriter::WriteString(std::string_view utf8) {
    // Both checks run before the first byte is appended, so a refused string leaves the buffer as
    // it was.
    if (!Engine::Utf::IsValidUtf8(utf8)) throw GhostFormatError("a string is not valid UTF-8");
    if (utf8.size() > 0x7FFFFFFFu) throw GhostFormatError("a string is too long");
    auto length = static_cast<std::uint32_t>(utf8.size());
    // Seven bits at a time, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02. An empty string is a single 0 byte.
    while (length >= 0x80) {
        mBytes.push_back(std::uint8_t(length | 0x80));
        length >>= 7;
    }
    mBytes.push_back(std::uint8_t(length));
    mBytes.insert(mBytes.end(), utf8.begin(), utf8.end());
}

} // namespace Tandor
