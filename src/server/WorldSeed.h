/// What a new database starts with besides its schema: the benchmark account, which ranks last
/// on experience so that its position counts the drivers, and a dozen computer drivers whose
/// times fill every track's leaderboard.
#pragma once

#include "server/ServerContent.h"
#include "server/Store.h"

#include <cstdint>

namespace Tandor::WorldSeed {

/// Does nothing on a database that was seeded before.
void Run(Store& store, const ServerContent& content, std::int64_t nowMs);

} // namespace Tandor::WorldSeed
