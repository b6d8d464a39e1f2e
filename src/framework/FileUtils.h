/// Whole-file reads and writes as text or bytes that never throw: a missing file reads as
/// nothing, a failed write is not raised (its result says so for callers that care).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantle {

class FileUtils {
public:
    /// True with the whole file as UTF-8 text; a byte-order mark (UTF-8 or UTF-16) is honoured and
    /// malformed bytes read as U+FFFD. False with data empty when the file is missing or unreadable.
    static bool Load(const std::string& path, std::optional<std::string>& data);
    /// Writes data and a "\n" as UTF-8 without a byte-order mark, creating or replacing the file.
    /// The folder must exist. False on failure.
    static bool Save(const std::string& path, std::string_view data);
    /// True with all bytes of the file; false with data empty when it is missing or unreadable.
    static bool Load(const std::string& path, std::optional<std::vector<uint8_t>>& data);
    /// Creates the file's folder (and missing parents), then writes the bytes, creating or
    /// replacing the file. False on failure, which leaves an old file whole.
    static bool Save(const std::string& path, std::span<const uint8_t> data);
};

} // namespace Vantle
