/// What an operator does by hand, since nothing in the game sells premium currency or passes
/// and there is no social network: grants, bans, tags, friendships, social tokens, and listings.
/// Each runs as one transaction on the database, also while a server is running on it.
#pragma once

#include "engine/core/Clock.h"
#include "server/ServerContent.h"
#include "server/Store.h"

#include <string>

namespace Tandor {

class Operator {
public:
    Operator(Store& store, const ServerContent& content, const Engine::IClock& clock)
        : mStore(store), mContent(content), mClock(clock) {}

    /// A currency amount (may be negative; balances stop at 0) or a pass for that many days.
    /// Throws std::runtime_error for an unknown player or item.
    void Grant(const std::string& playerId, const std::string& what, int amount);
    void Ban(const std::string& playerId, bool uploadsOnly, bool lift);
    void Tag(const std::string& playerId, const std::string& tag, bool remove);
    /// Friends, as the social network would have them: the game lists a player's friends only
    /// once that player has a social sign-in linked. Returns a line for each of the two without
    /// one, saying so; empty when both have one.
    std::string Befriend(const std::string& a, const std::string& b);
    /// A new social identity named name; returns the token that signs in with it.
    std::string IssueSocialToken(const std::string& name);
    /// One JSON object per line.
    std::string Players(int limit);
    std::string Events(const std::string& playerId, int limit);

private:
    void RequirePlayer(StoreTx& tx, const std::string& id);

    Store& mStore;
    const ServerContent& mContent;
    const Engine::IClock& mClock;
};

} // namespace Tandor
