/// The title data, catalogue and settings a server runs on, loaded from a content folder.
#pragma once

#include "server/Catalog.h"
#include "server/ServerSettings.h"
#include "server/TitleRules.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace Tandor {

struct ServerContent {
    TitleRules Title;
    Catalog Store;
    ServerSettings Settings;

    /// Reads title-data.json, catalog.json and settings.json from the folder, with the times the
    /// bake measured (a track-times.json, when given) over the title data's own. Throws
    /// std::runtime_error naming the file and the fault.
    static ServerContent Load(const std::filesystem::path& folder,
                              const std::filesystem::path& measured = {});
    /// The bake's track-times.json for a content folder: the folder's own, else, for the
    /// programs' own content folder (FindFolder), the first root's; empty when none.
    static std::filesystem::path FindMeasuredTimes(const std::filesystem::path& folder);
    /// The content roots, as every program finds them: the folders listed in TANDOR_CONTENT_PATH
    /// (separated by ':'), else the build folder's baked content/ and the source tree's content/,
    /// found upwards from the running program. Baked content comes first, as the bake rewrites the
    /// title data.
    static std::vector<std::filesystem::path> Roots();
    /// The first root's "server" folder that holds title data; empty when none does.
    static std::filesystem::path FindFolder();
    /// The first root's "ghosts" folder, where the bake writes legend ghosts; empty when none.
    static std::filesystem::path FindLegendGhostFolder();
};

} // namespace Tandor
