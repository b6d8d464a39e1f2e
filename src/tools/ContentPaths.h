/// Where the tools find the content written by hand and where baked content goes, found from the
/// program's own place so that they work from any working folder.
#pragma once

#include <filesystem>

namespace Tandor::Tools {

struct ContentPaths {
    std::filesystem::path Source; ///< The repository's content/ folder.
    std::filesystem::path Baked;  ///< The build's content/ folder.

    /// Empty paths when nothing was found. TANDOR_CONTENT_PATH ("baked:source") overrides.
    static ContentPaths Find();
};

} // namespace Tandor::Tools
