/// The lines of the ghost-sync page and the missing-ghost dialog: one per track result whose ghost
/// is not on the server, sorted into those still only on this device, those set on another
/// device and those whose file is lost, each list in the order of the player's results.
#pragma once

#include <string>
#include <vector>

namespace Tandor {

class PlayerData;
class TitleData;

struct GhostSyncLists {
    static constexpr const char* GhostUnsyncedDataEntryStringId = "GHOST_UNSYNCED_DATA_ENTRY";
    static constexpr const char* WrongDeviceColorTagStart = "<#F3DB46>";
    static constexpr const char* WrongDeviceColorTagEnd = "</color>";
    static constexpr const char* MissingColorTagStart = "<#FF6500>";
    static constexpr const char* MissingColorTagEnd = "</color>";
    static constexpr const char* NoneString = "None";
    static constexpr const char* LineBreakTag = "<br>";

    std::string Unsynced, WrongDevice, Missing;
    std::vector<std::string> MissingTrackIds; ///< In the order of the missing lines.

    /// `entryFormat` is the localised entry text: {0} the track's name, {1} the result's time and
    /// {2} the time the server holds (or "None"). Results of tracks the title data no longer
    /// knows are left out.
    static GhostSyncLists Build(const PlayerData& player, const TitleData& title,
                                const std::string& entryFormat, bool missingOnly = false);
    /// One entry; a broken format is logged and gives the track's name alone.
    static std::string Entry(const std::string& entryFormat, const std::string& trackName, int timeMs,
                             int serverTimeMs);
    /// mm:ss.hh of a time in ms; minutes of the hour only, hundredths cut, not rounded.
    static std::string FormatTime(int timeMs);
};

} // namespace Tandor
