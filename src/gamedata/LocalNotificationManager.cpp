/*
 * Keeps notifications in a list until Update finds them due, then passes each to the Show callback
 * or, when none is set, to the desktop's notifier in a separate process. The schedule lives in
 * memory and nothing here starts a timer, so delivery waits for the next Update call.
 */
#include "gamedata/LocalNotificationManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace Tandor {

namespace {

/// FNV-1a: fixed, unlike std::hash, across builds and runs.
int StableHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        // The byte is unsigned, so characters beyond ASCII are not sign-extended into the upper
        // bits of the hash.
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

/// Hands the notification to the desktop's notifier when there is one, without a shell.
void ShowOnDesktop(const LocalNotification& n) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
    // Two forks: the notifier is nobody's child once the middle process has gone, so it never
    // lingers as a zombie of the game.
    pid_t pid = fork();
    if (pid == 0) {
        if (fork() == 0) {
            // Title and body travel as separate arguments, so quotes or dollar signs in them stay
            // plain text. execlp returns only on failure; _exit then ends the copy without running
            // the game's exit handlers or flushing its buffers a second time.
            execlp("notify-send", "notify-send", "--app-name=Tandor", n.Title.c_str(), n.Body.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    // Waits just for the middle process, which exits at once, so the game does not stall while the
    // notifier runs.
    if (pid > 0) waitpid(pid, nullptr, 0);
}

} // namespace

int NotificationTemplate::GetId() const {
    // A template with no text set gets id 1. Changing any one text changes what is mixed in, and
    // so which scheduled notification the id refers to.
    int id = 1;
    for (const std::string* field : {&ChannelId, &TitleStringId, &BodyStringId, &SmallIcon, &LargeIcon})
        if (!field->empty()) id ^= StableHash(*field);
    return id;
}

LocalNotificationManager& LocalNotificationManager::Device() {
    static LocalNotificationManager manager;
    return manager;
}

void LocalNotificationManager::RegisterChannel(NotificationChannel channel) {
    auto same = [&](const NotificationChannel& c) { return c.Id == channel.Id; };
    if (auto it = std::find_if(mChannels.begin(), mChannels.end(), same); it != mChannels.end())
        *it = std::move(channel);
    else
        mChannels.push_back(std::move(channel));
}

void LocalNotificationManager::Schedule(LocalNotification notification) {
    // Removing the old entry first keeps at most one notification per id, which Find relies on.
    Cancel(notification.Id);
    mScheduled.push_back(std::move(notification));
}

void LocalNotificationManager::Cancel(int id) {
    std::erase_if(mScheduled, [id](const LocalNotification& n) { return n.Id == id; });
}

// The pointer leads into the schedule itself and goes stale once Schedule, Cancel or Update
// changes the list.
const LocalNotification* LocalNotificationManager::Find(int id) const {
    for (const LocalNotification& n : mScheduled)
        if (n.Id == id) return &n;
    return nullptr;
}

void LocalNotificationManager::Update(Engine::DateTime nowUtc) {
    // Due entries leave the schedule before any is shown, so a Show callback may call Schedule or
    // Cancel without disturbing this loop.
    std::vector<LocalNotification> due;
    std::erase_if(mScheduled, [&](const LocalNotification& n) {
        if (n.DeliveryTimeUtc > nowUtc) return false;
        due.push_back(n);
        return true;
    });
    for (const LocalNotification& n : due) {
        mShown.push_back(n.Id);
        if (Show)
            Show(n);
        else
            ShowOnDesktop(n);
    }
}

std::optional<Engine::DateTime> TicketsFullTime(bool premium, int balance, int max,
                                                Engine::DateTime nextRecharge, double rechargeSeconds) {
    if (premium || balance >= max) return std::nullopt;
    // The next recharge brings the first missing ticket, so only the others add a full interval.
    // With balance 2, max 5 and 600 s, the bar is full (5 - 2 - 1) * 600 = 1200 s after
    // nextRecharge.
    return nextRecharge.AddSeconds(double(max - balance - 1) * rechargeSeconds);
}

} // namespace Tandor
