/// What a new database starts with besides its schema: the benchmark account, which ranks last
/// on experience so that its position counts the drivers, and a dozen computer drivers whose
/// times fill every track's leaderboard.
#pragma once

#include "server/ServerContent.h"
#include "server/Store.h"

#include <cstdint>
#include <filesystem>

namespace Tandor::WorldSeed {

/// Does nothing on a database that was seeded before.
void Run(Store& store, const ServerContent& content, std::int64_t nowMs);
/// Stores every readable ghost file below the folder under its legend content key; returns how
/// many. Files that do not read are logged and skipped.
int ImportLegendGhosts(Store& store, const std::filesystem::path& folder, std::int64_t nowMs);

} // namespace Tandor::WorldSeed
