/// The rules the race screen applies to one race of a session: what a finish does to the session's
/// bests, when a restart request restarts, ends or is ignored, and what each frame's checks decide.
/// Kept apart from the screen so that each rule can be run on plain numbers.
#pragma once

#include "gamedata/menu/MenuState.h"
#include "race/RaceStage.h"
#include "race/ghosts/format/Ghost.h"

#include <functional>
#include <optional>

namespace Tandor {

struct RaceSessionRules {
    /// What the race screen does in a frame.
    enum class Action { None, Finish, Restart, ExpireTicket, ExitNextFrame };

    /// The facts a frame's decision reads.
    struct Frame {
        bool ExitRace = false;
        bool HasEntry = false;
        bool EntryOpen = false;
        double SessionSecondsRemaining = 0;
        RaceStage Stage = RaceStage::GameOver;
        bool RestartRequested = false;
        float StartTimer = 0;        ///< Seconds of countdown left.
        float RaceStartDuration = 3; ///< Seconds.
        float OffTrackGraceLeft = 1; ///< Seconds; 0 or less once used up.
        bool TicketExpired = false;
    };

    static Action Decide(const Frame& frame);
    /// A restart request on its own.
    static Action HandleRestart(const Frame& frame);

    /// Records a finish (ms, -1 for none) in the session. A new personal best saves the recorded
    /// ghost through `saveGhost`, but only a ghost of this very run: after a recording that was
    /// dropped the recorder still holds an earlier run, whose time is not this one. Returns true
    /// for a new personal best.
    static bool UpdateEventSummary(MenuState::CampaignRaceSession& session, int finishTime,
                                   int qualifyingTime, const std::optional<Ghost>& recordedGhost,
                                   const std::function<void(const Ghost&)>& saveGhost);
};

} // namespace Tandor
