/*
 * Takes both folders from TANDOR_CONTENT_PATH when that is set and not empty; otherwise walks up
 * from the executable's folder, filling each path from the nearest folder with the right marker
 * files.
 */
#include "tools/ContentPaths.h"

#include <cstdlib>
#include <string_view>

namespace Tandor::Tools {

ContentPaths ContentPaths::Find() {
    namespace fs = std::filesystem;
    ContentPaths paths;
    if (const char* list = std::getenv("TANDOR_CONTENT_PATH"); list && *list) {
        const std::string_view text(list);
        // Splits at the first colon: "out:src" gives Baked "out" and Source "src", while plain
        // "out" leaves Source empty.
        const size_t colon = text.find(':');
        paths.Baked = std::string(text.substr(0, colon));
        if (colon != std::string_view::npos) paths.Source = std::string(text.substr(colon + 1));
        return paths;
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (fs::path dir = ec ? fs::current_path() : exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (paths.Baked.empty() && fs::exists(dir / "CMakeCache.txt", ec)) paths.Baked = dir / "content";
        if (paths.Source.empty() && fs::is_directory(dir / "src", ec) &&
            fs::exists(dir / "CMakeLists.txt", ec))
            paths.Source = dir / "content";
        // The root is its own parent, so without this the walk would not end.
        if (dir == dir.parent_path()) break;
    }
    return paths;
}

} // namespace Tandor::Tools
