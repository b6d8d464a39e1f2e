/// The title data, catalogue and settings a server runs on, loaded from a content folder.
#pragma once

#include "server/Catalog.h"
#include "server/ServerSettings.h"
#include "server/TitleRules.h"

#include <filesystem>
#include <stdexcept>

namespace Tandor {

struct ServerContent {
    TitleRules Title;
    Catalog Store;
    ServerSettings Settings;

    /// Reads title-data.json, catalog.json and settings.json from the folder. Throws
    /// std::runtime_error naming the file and the fault.
    static ServerContent Load(const std::filesystem::path& folder);
    /// The folder that holds the server's content: $TANDOR_CONTENT_DIR/server when set, else the
    /// first "content/server" beside or up to three folders above the program, else the source
    /// tree's.
    static std::filesystem::path FindFolder(const std::filesystem::path& programPath,
                                            const std::filesystem::path& sourceDir);
};

} // namespace Tandor
