/// Where the program keeps its files: $XDG_DATA_HOME/tandor (or ~/.local/share/tandor), unless a
/// folder is given, as by --data-dir.
#pragma once

#include <filesystem>

namespace Engine {

class DataFolder {
public:
    /// The folder, created (owner only) on first use. Resolving it also opens the shared
    /// preferences in it, so that they persist from then on.
    static std::filesystem::path Path();
    /// Uses the given folder from now on, re-opening the shared preferences there.
    static void Set(const std::filesystem::path& folder);
    /// The folder the environment names, without creating it.
    static std::filesystem::path Default();
};

} // namespace Engine
