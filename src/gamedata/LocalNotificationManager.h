/// The device's local notifications on the desktop: channels, notifications kept on schedule by
/// id, and, while the game runs, each one shown when it falls due.
#pragma once

#include "engine/core/DateTime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
};

struct LocalNotification {
    int Id = 0;
    std::string Title;
    std::string Body;
    std::string Group; ///< The channel id.
    Engine::DateTime DeliveryTimeUtc;
    std::string SmallIcon;
    std::string LargeIcon;
    std::optional<int> BadgeNumber;
    bool Reschedule = false;
};

class LocalNotificationManager {
public:
    /// The device's own manager, for the whole run.
    static LocalNotificationManager& Device();

    /// Shows one notification; the default hands it to the desktop when it has a notifier.
    std::function<void(const LocalNotification&)> Show;

    void RegisterChannel(NotificationChannel channel);
    const std::vector<NotificationChannel>& Channels() const { return mChannels; }
    /// Replaces a scheduled notification of the same id.
    void Schedule(LocalNotification notification);
    void Cancel(int id);
    /// Forgets what is shown; scheduled notifications stay.
    void DismissAll() { mShown.clear(); }

    /// Shows every notification whose time has come, once; call every so often while running.
    void Update(Engine::DateTime nowUtc);

    const std::vector<LocalNotification>& Scheduled() const { return mScheduled; }
    const LocalNotification* Find(int id) const;
    const std::vector<int>& Shown() const { return mShown; }

private:
    std::vector<NotificationChannel> mChannels;
    std::vector<LocalNotification> mScheduled;
    std::vector<int> mShown;
};

/// A notification template as content sets it. Its id depends only on its texts, with a hash
/// that is the same in every run, so a notification scheduled in an earlier run can be cancelled.
struct NotificationTemplate {
    std::string ChannelId;
    std::string TitleStringId;
    std::string BodyStringId;
    std::string SmallIcon;
    std::string LargeIcon;

    int GetId() const;
};

/// When the last missing ticket arrives: none when the player races for free or the bar is full.
std::optional<Engine::DateTime> TicketsFullTime(bool premium, int balance, int max,
                                                Engine::DateTime nextRecharge, double rechargeSeconds);

} // namespace Tandor
