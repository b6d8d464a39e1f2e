/*
 * Resolves the data folder once, on the first Path call or through Set, and keeps it in sFolder
 * under sMutex. Either way Open prepares the folder and points the shared preferences at it.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <cstdlib>
#include <mutex>

namespace Engine {

namespace {

std::mutex sMutex;
// Empty until the folder is first resolved or set.
std::filesystem::path sFolder;

// Runs with sMutex held, so nothing called from here may ask DataFolder for its path.
void Open(const std::filesystem::path& folder) {
    std::string error;
    if (!Files::CreateDirectories(folder, &error)) Log::Error("Data folder: " + error);
    std::error_code ec;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    Preferences::Shared().Open(folder / "preferences.json");
}

} // namespace

std::filesystem::path DataFolder::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts; a value such as "data" falls through to HOME.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "tandor";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "tandor";
    return std::filesystem::temp_directory_path() / "tandor";
}

std::filesystem::path DataFolder::Path() {
    std::lock_guard lock(sMutex);
    if (sFolder.empty()) {
        sFolder = Default();
        Open(sFolder);
    }
    return sFolder;
}

void DataFolder::Set(const std::filesystem::path& folder) {
    std::lock_guard lock(sMutex);
    // Made absolute so that a later change of working directory does not move it.
    sFolder = std::filesystem::absolute(folder);
    Open(sFolder);
}

} // namespace Engine
