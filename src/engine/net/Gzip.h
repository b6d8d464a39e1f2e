/// gzip compression of byte strings, as HTTP bodies use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Gzip {
public:
    static std::string Compress(std::string_view bytes);
    /// Nullopt when the data is not gzip or is damaged, or when it would expand beyond maxBytes.
    static std::optional<std::string> Decompress(std::string_view data, size_t maxBytes = 256u << 20);
};

} // namespace Engine
