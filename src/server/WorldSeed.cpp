/*
 * Fills a store with starting data in two independent ways. Run creates the benchmark account and
 * the computer drivers in one Write, guarded by a marker so that it takes effect once.
 * ImportLegendGhosts has no such guard: each call walks the folder again and puts every file that
 * parses, one Write per file.
 */
#include "server/WorldSeed.h"

#include "engine/core/Log.h"
#include "race/ghosts/format/GhostFileService.h"
#include "server/GhostVerifier.h"
#include "server/PlayerRules.h"
#include "server/Secrets.h"

#include <fmt/core.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace Tandor::WorldSeed {

namespace {

void AddComputerDriver(StoreTx& tx, const ServerContent& content, const ComputerDriver& driver,
                       std::int64_t nowMs) {
    PlayerState p;
    // Draws again until the id is free, so a new driver cannot land on an existing player.
    do
        p.Id = Secrets::NewPlayerId();
    while (tx.PlayerExists(p.Id));
    p.DisplayName = driver.Name;
    int xp = 0;
    for (const auto& [id, track] : content.Title.Tracks) {
        auto ref = content.Settings.ReferenceTimes.find(id);
        // Without a reference time the track's third medal time is the base. A base of 61234 with
        // a factor of 1.1 gives 67357.4, which the rounding below turns into 67360.
        double base = ref != content.Settings.ReferenceTimes.end() ? ref->second : track.MedalTimes[2];
        // Whole hundredths, as race times are.
        int time = int(std::lround(base * driver.TimeFactor / 10.0)) * 10;
        TrackResult r;
        r.Unlocked = true;
        r.Time = time;
        r.Medal = PlayerRules::MedalFor(track, time);
        r.XPEarnedFromMedals = PlayerRules::MedalXP(track, r.Medal);
        // Only time under the qualifying time earns experience, rounded down: 10 ms under at 0.25
        // per millisecond is 2.5, so 2. A slower time gets 0 rather than a negative amount.
        r.XPEarnedFromRaceTime = time <= track.QualifyingTime
                                     ? int(std::floor(double(content.Title.Parameters.XPPerMillisecond) *
                                                      (track.QualifyingTime - time)))
                                     : 0;
        xp += r.XPEarnedFromMedals + r.XPEarnedFromRaceTime;
        p.TrackResults[id] = r;
        // Subtracting turns a shorter time into a higher score: 60000 scores 1000 more than 61000.
        p.Statistics[id] = Ids::LeaderboardMaxValue - time;
    }
    p.Statistics[Ids::XP] = xp;
    tx.CreatePlayer(p, nowMs, true);
}

} // namespace

int ImportLegendGhosts(Store& store, const std::filesystem::path& folder, std::int64_t nowMs) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An unset or absent folder counts as nothing to import, not as an error.
    if (folder.empty() || !fs::is_directory(folder, ec)) return 0;
    int count = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".ghost") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto ghost = GhostFileService::TryParse(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
        if (!ghost) {
            Engine::Log::Warning(fmt::format("{} is not a ghost file: {}", entry.path().string(), error));
            continue;
        }
        // The key comes from the parsed ghost, not from the file's name, so renaming a file does
        // not change where it is stored.
        std::string key =
            GhostVerifier::LegendGhostKey(ghost->RaceType, ghost->TrackId, ghost->Id, ghost->Time);
        store.Write([&](StoreTx& tx) { tx.PutContent(key, bytes, nowMs); });
        ++count;
    }
    return count;
}

void Run(Store& store, const ServerContent& content, std::int64_t nowMs) {
    store.Write([&](StoreTx& tx) {
        if (tx.Meta("seeded")) return;
        const std::string& benchmark = content.Title.Parameters.BenchmarkId;
        if (!benchmark.empty() && !tx.PlayerExists(benchmark)) {
            PlayerState b;
            b.Id = benchmark;
            b.DisplayName = content.Title.Parameters.WorldRecordFallbackName;
            // Below every driver, who never falls under 0.
            b.Statistics[Ids::XP] = -1;
            tx.CreatePlayer(b, nowMs, true);
        }
        for (const ComputerDriver& d : content.Settings.ComputerDrivers)
            AddComputerDriver(tx, content, d, nowMs);
        // Set last and in the same Write as the accounts; from then on Run returns at its first
        // check.
        tx.SetMeta("seeded", "1");
    });
}

} // namespace Tandor::WorldSeed
