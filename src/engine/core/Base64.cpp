/*
 * Converts between bytes and Base64 text. Both Encode overloads end in the span version, which
 * turns three bytes into four symbols at a time. TryDecode and Decode share DecodeInto, which
 * fills their buffer and returns an error text; the first turns that text into nullopt, the second
 * into an exception. Bytes decoded before an error stay in the local buffer and are dropped with
 * it.
 */
#include "engine/core/Base64.h"

#include <stdexcept>

#include <fmt/core.h>

namespace Engine {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the symbol's index in Alphabet, or -1 for a character outside it; '=' also gives -1, so
// the caller handles it first.
int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

/// Decodes into out; returns an empty string on success, else what is wrong.
std::string DecodeInto(std::string_view text, std::vector<uint8_t>& out) {
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;   // sextets in the current group
    int padding = 0; // '=' seen
    size_t symbols = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsSpace(c)) continue;
        ++symbols;
        if (c == '=') {
            // A group needs two symbols (12 bits) to yield even one byte, so "A===" stops here.
            if (count < 2) return fmt::format("padding too early at offset {}", i);
            ++padding;
            if (padding > 2) return fmt::format("too much padding at offset {}", i);
            // Padding shifts in zero bits, so the byte positions below hold for padded groups too.
            group <<= 6;
            ++count;
        } else {
            int v = Value(c);
            if (v < 0) return fmt::format("'{}' at offset {} is not Base64", c, i);
            if (padding) return fmt::format("text after padding at offset {}", i);
            group = group << 6 | static_cast<uint32_t>(v);
            ++count;
        }
        if (count == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            if (padding < 2) out.push_back(static_cast<uint8_t>(group >> 8));
            if (padding < 1) out.push_back(static_cast<uint8_t>(group));
            group = 0;
            count = 0;
            // The value 3 stays non-zero across groups, so a later symbol is refused as text after
            // padding.
            if (padding) padding = 3; // nothing may follow a padded group
        }
    }
    // The count reported leaves out skipped whitespace.
    if (count != 0) return fmt::format("length {} is not a multiple of four", symbols);
    return {};
}

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t g = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out += Alphabet[g >> 18];
        out += Alphabet[g >> 12 & 63];
        out += Alphabet[g >> 6 & 63];
        out += Alphabet[g & 63];
    }
    if (size_t rest = bytes.size() - i) {
        // One byte left, 0x4D, gives indexes 19 and 16, then two pads: "TQ==". Two bytes left give
        // three symbols and one pad.
        uint32_t g = uint32_t(bytes[i]) << 16 | (rest > 1 ? uint32_t(bytes[i + 1]) << 8 : 0);
        out += Alphabet[g >> 18];
        out += Alphabet[g >> 12 & 63];
        out += rest > 1 ? Alphabet[g >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::TryDecode(std::string_view text) {
    std::vector<uint8_t> out;
    if (!DecodeInto(text, out).empty()) return std::nullopt;
    return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    std::vector<uint8_t> out;
    std::string error = DecodeInto(text, out);
    if (!error.empty()) throw std::invalid_argument("invalid Base64: " + error);
    return out;
}

} // namespace Engine
