/// What the menu does, on entry, with a race entry the server still holds open: resume it, show
/// the session it recovered, or close it, and which finish time a close reports.
#pragma once
#include <optional>
#include <string>

namespace Tandor {

class RaceEntrySettlement {
public:
    /// The open entry as the server keeps it.
    struct Entry {
        std::string TrackId;
        std::string DeviceId;
        bool CanResume = false; ///< Still inside its resume window.
    };
    /// The race session this device remembers.
    struct Session {
        std::string TrackId;
        float SessionPersonalBest = 0; ///< Seconds; 0 or less when none was set.
    };
    enum class Action { Close, AskToResume, ShowRecoveredSession, Resume };

    /// On entering the menu with an open entry.
    static Action OnEntry(const Entry& entry, const std::optional<Session>& session,
                          const std::string& deviceId);
    /// When the resume question has been answered (`confirmed` false also when it was left).
    static Action OnResumeAnswer(const Entry& entry, const std::optional<Session>& session,
                                 const std::string& deviceId, bool confirmed);

    /// The finish time a close reports: the session's best only when the session is of the entry's
    /// track, the entry is this device's and a best was set; -1 otherwise, so that another track's time, or
    /// another device's, is never filed against the entry.
    static float CloseTime(const Entry& entry, const std::optional<Session>& session,
                           const std::string& deviceId);

private:
    static bool SessionMatches(const Entry& entry, const std::optional<Session>& session,
                               const std::string& deviceId) {
        return session && session->TrackId == entry.TrackId && entry.DeviceId == deviceId;
    }
};

} // namespace Tandor
