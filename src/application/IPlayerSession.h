/// The signed-in player's session as the application object drives it. The backend client fills
/// it in; the application only ticks it, asks it for player-scope data and releases its heartbeat.
#pragma once
#include "engine/scene/Task.h"

#include <string>

namespace Vantle {

class Database;
class Serializable;

class IPlayerSession {
public:
    virtual ~IPlayerSession() = default;
    /// Ticks the player-scope data manager; once a frame while automated syncs are not paused.
    virtual void Update() = 0;
    virtual Database* GetDatabase(const std::string& key) const = 0;
    virtual Serializable* GetSerializable(const std::string& key) const = 0;
    /// Gives the heartbeat back when it is valid; ends at once otherwise.
    virtual Engine::Task ReleaseHeartbeat() = 0;
};

} // namespace Vantle
