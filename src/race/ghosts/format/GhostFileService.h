/// Turns ghosts into file bytes and back, reporting a bad file by logging and returning nothing.
#pragma once

#include "race/ghosts/format/Ghost.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tandor {

class GhostFileService {
public:
    /// Reads the whole stream, then one ghost from it. On failure logs "Invalid or corrupt ghost
    /// file." and the reason, and returns nothing.
    static std::optional<Ghost> LoadGhostFromStream(std::istream& stream);
    static std::optional<Ghost> LoadGhostFromBytes(std::span<const std::uint8_t> bytes);
    /// Like LoadGhostFromBytes, but silent: the reason lands in error for callers that judge
    /// untrusted uploads and log in their own way.
    static std::optional<Ghost> TryParse(std::span<const std::uint8_t> bytes, std::string* error);

    /// The ghost as a version-10 file; nothing (and a log line) on failure.
    static std::optional<std::vector<std::uint8_t>> SerializeToBytes(const Ghost& ghost);

    /// The header as a JSON object under the fields' own names, frames left out.
    static std::string HeaderJson(const Ghost& ghost);
};

} // namespace Tandor
