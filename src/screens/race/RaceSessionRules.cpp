/*
 * Decides from plain values what the race screen does next and how a finish changes the session's
 * bests. Decide runs its checks in order of priority and passes restart requests to HandleRestart;
 * UpdateEventSummary is separate and changes only the session it is given.
 */
#include "screens/race/RaceSessionRules.h"

namespace Tandor {

RaceSessionRules::Action RaceSessionRules::HandleRestart(const Frame& frame) {
    if (frame.HasEntry && frame.EntryOpen) {
        // The first second of the countdown ignores the button, so a press meant for the last
        // race's finish does not throw away the new start.
        if (frame.Stage == RaceStage::Race) return Action::Restart;
        // With a 3 second countdown, a press at 2.5 seconds left is ignored and one at 1.9
        // restarts.
        if (frame.Stage == RaceStage::Countdown && frame.StartTimer < frame.RaceStartDuration - 1)
            return Action::Restart;
        return Action::None;
    }
    // With no open entry there is nothing to restart, so the request leaves the race instead.
    return frame.Stage != RaceStage::GameOver ? Action::ExitNextFrame : Action::None;
}

RaceSessionRules::Action RaceSessionRules::Decide(const Frame& frame) {
    if (frame.ExitRace) return Action::Finish;
    // These endings outrank a restart request, so an expired session cannot be prolonged by
    // pressing restart.
    if (!frame.HasEntry || frame.Stage == RaceStage::GameOver || frame.SessionSecondsRemaining <= 0)
        return Action::Finish;
    if (frame.RestartRequested) return HandleRestart(frame);
    // While grace remains, a closed entry gives ExpireTicket until TicketExpired is set, and the
    // race goes on.
    if (frame.OffTrackGraceLeft > 0) {
        if (frame.EntryOpen || frame.TicketExpired) return Action::None;
        return Action::ExpireTicket;
    }
    return frame.EntryOpen ? Action::Restart : Action::Finish;
}

bool RaceSessionRules::UpdateEventSummary(MenuState::CampaignRaceSession& session, int finishTime,
                                          int qualifyingTime, const std::optional<Ghost>& recordedGhost,
                                          const std::function<void(const Ghost&)>& saveGhost) {
    bool newPersonalBest = false;
    // Zero, negative and non-qualifying times leave the bests alone; a time equal to the
    // qualifying time counts.
    if (finishTime >= 1 && qualifyingTime >= finishTime) {
        if (session.SessionPersonalBest < 0 || finishTime < session.SessionPersonalBest)
            session.SessionPersonalBest = finishTime;
        // A best of 52000 beaten by 51000 moves 52000 to PreviousPersonalBest; an equal time is no
        // new best.
        if (session.PersonalBest < 0 || finishTime < session.PersonalBest) {
            session.PreviousPersonalBest = session.PersonalBest;
            session.PersonalBest = finishTime;
            if (recordedGhost && recordedGhost->Time == finishTime && saveGhost) saveGhost(*recordedGhost);
            newPersonalBest = true;
        }
    }
    session.WasPBRun = newPersonalBest;
    session.LastFinishTime = finishTime;
    return newPersonalBest;
}

} // namespace Tandor
