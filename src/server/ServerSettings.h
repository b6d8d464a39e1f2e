/// The server's own settings, read from content: what a new account gets, how long tickets,
/// entries and leases last, the caps on requests, and where each track's grid and finish lie.
#pragma once

#include "engine/core/Vector.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Tandor {

constexpr std::size_t kKiB = 1024;

struct TrackGeometry {
    Engine::Vector3 Grid;   ///< Where a run starts, metres.
    Engine::Vector3 Finish; ///< Where a run ends, metres.
    float Radius = 15;      ///< How far from each a ghost's first and last frames may lie, metres.
};

struct ComputerDriver {
    std::string Name;
    float TimeFactor = 1; ///< Multiplies the track's reference time.
};

struct ServerSettings {
    int ClientVersion = 1;
    int NewAccountPremiumCurrency = 500;
    int NewAccountBasicPassDays = 7;
    int RaceEntryMinutes = 10;
    int RaceSessionExtraMinutes = 20; ///< A session may end this long after its entry closes.
    int HeartbeatLeaseSeconds = 300;
    int SessionTicketHours = 24;
    int UploadTicketMinutes = 5;
    int SocialTokenDays = 30;
    int ReportsPerDay = 5;
    std::size_t MaxBodyBytes = 64 * kKiB;
    std::size_t MaxGhostBytes = 4 * kKiB * kKiB;
    std::size_t MaxUserDataBytes = 32 * kKiB; ///< Per player, across all keys.
    float MaxSpeedKph = 300;                  ///< Above any car's top speed; bounds a frame's step.
    std::string CatalogVersion = "DefaultVersion";
    std::string GhostUploadGameMode = "GhostUpload";
    std::vector<std::string> Regions;          ///< Region names matchmaking accepts, by value.
    std::vector<std::string> BlockedNameWords; ///< Lower case; a name containing one is refused.
    std::vector<std::string> ReservedNames;    ///< Names no player may take.
    std::vector<ComputerDriver> ComputerDrivers;
    std::map<std::string, int> ReferenceTimes; ///< Track id → the autopilot's time, milliseconds.
    std::map<std::string, TrackGeometry> Geometry;
};

} // namespace Tandor
