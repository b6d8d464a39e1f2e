/*
 * Stateless decisions: each function first checks the remembered session and device id against the
 * entry, and reads the session only on a match. OnEntry may answer AskToResume, and OnResumeAnswer
 * then picks among the other three actions.
 */
#include "screens/menu/root/RaceEntrySettlement.h"

namespace Tandor {

RaceEntrySettlement::Action RaceEntrySettlement::OnEntry(const Entry& entry,
                                                         const std::optional<Session>& session,
                                                         const std::string& deviceId) {
    // A match also proves that the optional holds a value, so the dereference further down depends
    // on this return.
    if (!SessionMatches(entry, session, deviceId)) return Action::Close;
    if (entry.CanResume) return Action::AskToResume;
    // Past the resume window, a best of 62.5 shows the recovered session, while a best of 0 closes
    // the entry.
    return session->SessionPersonalBest > 0 ? Action::ShowRecoveredSession : Action::Close;
}

RaceEntrySettlement::Action RaceEntrySettlement::OnResumeAnswer(const Entry& entry,
                                                                const std::optional<Session>& session,
                                                                const std::string& deviceId, bool confirmed) {
    if (!SessionMatches(entry, session, deviceId)) return Action::Close;
    if (confirmed) return Action::Resume;
    return session->SessionPersonalBest > 0 ? Action::ShowRecoveredSession : Action::Close;
}

float RaceEntrySettlement::CloseTime(const Entry& entry, const std::optional<Session>& session,
                                     const std::string& deviceId) {
    // A best of 0 means none was set; filed as a time it would read as a perfect run.
    if (!SessionMatches(entry, session, deviceId) || session->SessionPersonalBest <= 0) return -1;
    return session->SessionPersonalBest;
}

} // namespace Tandor
