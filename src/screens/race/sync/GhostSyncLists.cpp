/*
 * Sorts the player's track results by ghost status and writes each as a line of rich text. Build
 * filters the results, Entry fills the localised format for one of them, and FormatTime renders
 * its times.
 */
#include "screens/race/sync/GhostSyncLists.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"

#include <fmt/format.h>

namespace Tandor {

std::string GhostSyncLists::FormatTime(int timeMs) {
    if (timeMs < 0) timeMs = 0;
    // 83456 ms gives 1 minute, 23 seconds and 45 hundredths, so 01:23.45; the remainder by 60
    // makes 3600000 read 00:00.00.
    int minutes = (timeMs / 60000) % 60;
    int seconds = (timeMs / 1000) % 60;
    int hundredths = (timeMs % 1000) / 10;
    return fmt::format("{:02}:{:02}.{:02}", minutes, seconds, hundredths);
}

std::string GhostSyncLists::Entry(const std::string& entryFormat, const std::string& trackName, int timeMs,
                                  int serverTimeMs) {
    // A server time of 0 or less counts as no time.
    std::string server = serverTimeMs > 0 ? FormatTime(serverTimeMs) : std::string(NoneString);
    try {
        return Engine::Format(entryFormat, trackName, FormatTime(timeMs), server);
    } catch (const Engine::FormatError& e) {
        Engine::Log::Error(
            fmt::format("The ghost sync entry text \"{}\" is malformed: {}", entryFormat, e.what()));
        return trackName;
    }
}

GhostSyncLists GhostSyncLists::Build(const PlayerData& player, const TitleData& title,
                                     const std::string& entryFormat, bool missingOnly) {
    GhostSyncLists lists;
    for (const auto& [trackId, result] : player.TrackResults) {
        GhostStatus status = result.Status;
        // Missing passes whatever the flag says; Local and OtherDevice pass only when missingOnly
        // is false; None and Cloud are dropped.
        if (status != GhostStatus::Missing &&
            (missingOnly || (status != GhostStatus::Local && status != GhostStatus::OtherDevice)))
            continue;
        const TitleData::Track* track = title.FindTrack(trackId);
        if (!track) continue;
        std::string line =
            Entry(entryFormat, track->FullName, result.Time, player.GetTrackTimeStatistic(trackId));
        switch (status) {
        case GhostStatus::Missing:
            lists.Missing += MissingColorTagStart + line + MissingColorTagEnd + LineBreakTag;
            // Added together with its line, so a track skipped for lack of title data is in
            // neither the text nor the ids.
            lists.MissingTrackIds.push_back(trackId);
            break;
        case GhostStatus::Local:
            lists.Unsynced += line + LineBreakTag;
            break;
        case GhostStatus::OtherDevice:
            lists.WrongDevice += WrongDeviceColorTagStart + line + WrongDeviceColorTagEnd + LineBreakTag;
            break;
        default:
            break;
        }
    }
    return lists;
}

} // namespace Tandor
