/// Whole-file reads and writes. Writes go to a temporary file beside the target that is renamed
/// over it once complete, so a save cut short (a full disk, a crash) leaves the old file whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Files {
public:
    /// Nullopt when the file is missing or unreadable.
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
    /// The file's bytes as UTF-8 text, without a leading byte-order mark. Not validated.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);

    /// Creates missing parent folders, then replaces the file at once. On failure the old file (if
    /// any) is untouched, no temporary file is left, and error (when given) says why.
    static bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                           std::string* error = nullptr);
    /// Text is written as it is, after a UTF-8 byte-order mark when bom is set.
    static bool WriteText(const std::filesystem::path& path, std::string_view text, bool bom = false,
                          std::string* error = nullptr);
    /// As WriteText, for a file that only its owner may read or write (mode 0600).
    static bool WritePrivate(const std::filesystem::path& path, std::string_view text,
                             std::string* error = nullptr);

    static bool Exists(const std::filesystem::path& path);
    /// True when the folder exists afterwards.
    static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);
    /// True when nothing is at the path afterwards.
    static bool Remove(const std::filesystem::path& path);

    /// Why files cannot be kept in this folder (created when missing), as one line for the user
    /// naming it as "the <label> <folder>": full, not writable, or not creatable. Nullopt once a
    /// block was written into it, flushed and removed again.
    static std::optional<std::string> FolderProblem(const std::filesystem::path& folder,
                                                    std::string_view label);
};

} // namespace Engine
