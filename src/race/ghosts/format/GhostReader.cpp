/*
 * Decodes primitives from a byte span while moving one position forward. Reads check through Need
 * that enough bytes are left before touching them, and throw GhostFormatError otherwise. The span
 * is borrowed, so its bytes must outlive the reader, while the strings returned are copies.
 */
#include "race/ghosts/format/GhostReader.h"

#include "engine/core/Utf.h"

#include <fmt/core.h>

#include <bit>

namespace Tandor {

void GhostReader::Need(std::size_t count, const char* what) const {
    // Comparing with what is left, rather than adding the count to the position, cannot overflow.
    if (count > Remaining())
        throw GhostFormatError(fmt::format("the file ends inside {} at byte {} ({} needed, {} left)", what,
                                           mPosition, count, Remaining()));
}

std::int32_t GhostReader::ReadInt32() {
    Need(4, "an int32");
    std::uint32_t v = 0;
    // The lowest byte comes first whatever the host's byte order: 78 56 34 12 reads as 0x12345678.
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(mBytes[mPosition + i]) << (8 * i);
    mPosition += 4;
    return std::bit_cast<std::int32_t>(v);
}

std::int8_t GhostReader::ReadInt8() {
    return std::bit_cast<std::int8_t>(ReadUInt8());
}

std::uint8_t GhostReader::ReadUInt8() {
    Need(1, "a byte");
    return mBytes[mPosition++];
}

float GhostReader::ReadFloat() {
    // The bits are taken as they are, so NaN and infinity pass through to the caller.
    return std::bit_cast<float>(ReadInt32());
}

bool GhostReader::ReadBool() {
    return ReadUInt8() != 0;
}

std::uint32_t GhostReader::Read7BitLength() {
    std::uint32_t value = 0;
    // At most five groups fit 32 bits; the fifth may carry only the top four bits of a
    // non-negative int32.
    for (int shift = 0; shift < 35; shift += 7) {
        std::uint8_t b = ReadUInt8();
        if (shift == 28 && b > 0x07) throw GhostFormatError("a string length does not fit an int32");
        // The low seven bits come first: AC 02 gives 44 + (2 << 7) = 300.
        value |= std::uint32_t(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return value;
    }
    throw GhostFormatError("a string length does not fit an int32");
}

std::string GhostReader::ReadString() {
    std::uint32_t length = Read7BitLength();
    // This must come before the string is built, as the prefix can claim up to 2 GB.
    Need(length, "a string");
    std::string text(reinterpret_cast<const char*>(mBytes.data() + mPosition), length);
    if (!Engine::Utf::IsValidUtf8(text))
        throw GhostFormatError(fmt::format("the string at byte {} is not valid UTF-8", mPosition));
    mPosition += length;
    return text;
}

} // namespace Tandor
