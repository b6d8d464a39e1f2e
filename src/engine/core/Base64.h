/// Base64 text of bytes (the standard alphabet with '=' padding) and back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);

    /// Spaces and line breaks are skipped; anything else outside the alphabet, a length that is
    /// not a multiple of four, or padding in the middle makes the text invalid.
    static std::optional<std::vector<uint8_t>> TryDecode(std::string_view text);
    /// As TryDecode, but throws std::invalid_argument saying what is wrong.
    static std::vector<uint8_t> Decode(std::string_view text);
};

} // namespace Engine
