/// A player's public profile and account information as JSON text, for the profile, account,
/// combined-read and leaderboard calls.
#pragma once

#include "server/StoreTx.h"

#include <string>

namespace Tandor::Profiles {

struct Show {
    bool DisplayName = true;
    bool Tags = false;
    bool Statistics = false;
    bool Created = false;
    bool LastLogin = false;
};

/// "null" for an unknown player.
std::string ProfileJson(StoreTx& tx, const std::string& playerId, const Show& show);
std::string AccountInfoJson(StoreTx& tx, const std::string& playerId);
/// Tags go out qualified with the title, so readers match them by their ending.
std::string TagValue(const std::string& tag);

} // namespace Tandor::Profiles
