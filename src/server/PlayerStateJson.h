/// The JSON form of a player's read-only records, under the keys and field names the client
/// reads, and of the server's own per-player state.
#pragma once

#include "server/PlayerState.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tandor::PlayerStateJson {

/// Every read-only key with its JSON text; nothing for a key that holds no value now.
std::vector<std::pair<std::string, std::optional<std::string>>> ReadOnlyData(const PlayerState& player);
void ApplyReadOnly(PlayerState& player, const std::string& key, const std::string& text);

std::string Internal(const PlayerState& player);
void ApplyInternal(PlayerState& player, const std::string& text);

/// The stored records carry a keyed hash where the client expects its device id. For the
/// device of the asking session the hash becomes the id it reported; other devices stay opaque.
std::string PresentDeviceIds(const std::string& key, const std::string& text, const std::string& deviceHash,
                             const std::string& deviceId);

} // namespace Tandor::PlayerStateJson
