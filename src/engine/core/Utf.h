/// Conversions between UTF-8, UTF-16 and code points. Bad UTF-8 (overlong forms, surrogates,
/// values past U+10FFFF, cut-off sequences) is rejected with the offset of the first bad byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class Utf {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    /// Thrown for malformed UTF-8; Offset is the byte where the bad sequence starts.
    class Error : public std::invalid_argument {
    public:
        Error(const std::string& message, size_t offset) : std::invalid_argument(message), Offset(offset) {}
        size_t Offset;
    };

    /// The offset of the first malformed sequence, or nullopt when the text is valid.
    static std::optional<size_t> FindInvalidUtf8(std::string_view text);
    static bool IsValidUtf8(std::string_view text) { return !FindInvalidUtf8(text); }

    /// Reads one code point at offset and moves past it; nullopt (offset unmoved) when the bytes
    /// there are not a well-formed sequence or the text has ended.
    static std::optional<char32_t> NextCodePoint(std::string_view text, size_t& offset);

    /// Throw Utf::Error on malformed input.
    static std::u16string Utf8ToUtf16(std::string_view text);
    static std::u32string Utf8ToUtf32(std::string_view text);
    /// Malformed sequences become U+FFFD instead, one per bad byte run.
    static std::string SanitiseUtf8(std::string_view text);

    /// An unpaired surrogate becomes U+FFFD.
    static std::string Utf16ToUtf8(std::u16string_view text);
    static void AppendUtf8(std::string& out, char32_t codePoint);
    static std::string Utf32ToUtf8(std::u32string_view text);

    /// The text without a leading UTF-8 byte-order mark.
    static std::string_view StripBom(std::string_view text);
};

} // namespace Engine
