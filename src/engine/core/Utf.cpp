/*
 * Converts text between UTF-8, UTF-16 and UTF-32 and checks or repairs UTF-8. Decoding rests on
 * NextCodePoint, which moves the offset only past a well-formed sequence; encoding rests on
 * AppendUtf8, which substitutes Replacement for values that are not valid code points. The
 * conversions from UTF-8 throw at the first malformed sequence, whereas SanitiseUtf8 and the
 * conversions to UTF-8 replace what is wrong and carry on.
 */
#include "engine/core/Utf.h"

#include <fmt/core.h>

namespace Engine {

std::optional<char32_t> Utf::NextCodePoint(std::string_view text, size_t& offset) {
    // The end of the text and a malformed sequence both give nullopt, so the loops below test the
    // offset before calling.
    if (offset >= text.size()) return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(offset);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    int length;
    char32_t cp;
    char32_t min;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        // The smallest value that needs this length. It exposes overlong forms: E0 80 80 decodes
        // to 0, below the 0x800 of three bytes.
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return std::nullopt; // continuation byte, overlong 2-byte lead, or past U+10FFFF
    }
    if (offset + length > text.size()) return std::nullopt;
    for (int i = 1; i < length; ++i) {
        uint8_t b = byte(offset + i);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = cp << 6 | (b & 0x3F);
    }
    // Surrogates are not characters in UTF-8, and a lead of F4 can still reach past U+10FFFF.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    offset += length;
    return cp;
}

std::optional<size_t> Utf::FindInvalidUtf8(std::string_view text) {
    // As a failed decode leaves the offset alone, the result is the start of the bad sequence, not
    // the byte within it that broke it.
    size_t offset = 0;
    while (offset < text.size())
        if (!NextCodePoint(text, offset)) return offset;
    return std::nullopt;
}

namespace {

[[noreturn]] void ThrowAt(std::string_view text, size_t offset) {
    // Reads the byte at offset, so the offset must lie inside the text.
    throw Utf::Error(
        fmt::format("malformed UTF-8 at byte {} (0x{:02X})", offset, static_cast<uint8_t>(text[offset])),
        offset);
}

} // namespace

std::u16string Utf::Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: sequences of one to three bytes become one unit, and four bytes
    // become two.
    out.reserve(text.size());
    size_t offset = 0;
    while (offset < text.size()) {
        auto cp = NextCodePoint(text, offset);
        if (!cp) ThrowAt(text, offset);
        if (*cp >= 0x10000) {
            // Splits the 20 bits left after the subtraction into two halves: U+1F600 gives 0xF600,
            // hence D83D and DE00.
            char32_t v = *cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(*cp);
        }
    }
    return out;
}

std::u32string Utf::Utf8ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t offset = 0;
    while (offset < text.size()) {
        auto cp = NextCodePoint(text, offset);
        if (!cp) ThrowAt(text, offset);
        out += *cp;
    }
    return out;
}

std::string Utf::SanitiseUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t offset = 0;
    bool inBadRun = false;
    while (offset < text.size()) {
        size_t start = offset;
        if (auto cp = NextCodePoint(text, offset)) {
            out.append(text.substr(start, offset - start));
            inBadRun = false;
        } else {
            // One replacement stands for a whole run of bad bytes, so "a", FF, FE, "b" yields a
            // single one between the letters.
            if (!inBadRun) AppendUtf8(out, Replacement);
            inBadRun = true;
            // The failed decode did not advance; stepping one byte prevents an endless loop and
            // finds the next valid lead.
            ++offset;
        }
    }
    return out;
}

void Utf::AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // The lead byte carries the top bits and the length mark, the rest six bits each: U+00E9
        // becomes C3 A9.
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf::Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Undoes the surrogate split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // low half is then skipped so that it is not read again as a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c); // a lone surrogate is replaced there
    }
    return out;
}

std::string Utf::Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

std::string_view Utf::StripBom(std::string_view text) {
    // Only the view is narrowed, so the result still points into the caller's text.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

} // namespace Engine
