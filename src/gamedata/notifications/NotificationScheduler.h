/// Keeps three local notifications in step with the player data: tickets full again, new daily
/// missions, and a day before the VIP pass ends. Each evaluation cancels the template's
/// notification and schedules it again when its moment lies ahead.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "gamedata/LocalNotificationManager.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantle {
class VantleApplication;
}

namespace Tandor {

class LocalisationData;
class PlayerData;
class TitleData;

void DescribeFields(Engine::FieldTable<NotificationChannel>& fields);
void DescribeFields(Engine::FieldTable<NotificationTemplate>& fields);

class NotificationScheduler : public Engine::Asset,
                              public Vantle::IDatabaseSubscriber,
                              public Vantle::IContentNeeds {
public:
    using Channel = NotificationChannel;
    using Notification = NotificationTemplate;

    std::vector<Channel> _channels;
    Notification _ticketsNotification;
    Notification _dailiesNotification;
    Notification _vipNotification;

    /// Takes the device's notification manager and the application's string table, registers the
    /// channels, clears what the device shows, and shows each notification as it falls due while
    /// the game runs.
    void Initialise(Vantle::VantleApplication& application);
    /// The same with a manager of the caller's (may be null: nothing is scheduled then).
    void Initialise(LocalNotificationManager* manager, const LocalisationData* strings);
    /// Once the game data is ready, after the database resolver has subscribed (the ticket limit
    /// and recharge time are its): follows the player's refreshes and evaluates everything once.
    void Attach(PlayerData& playerData, const TitleData& titleData);
    /// At log-out: stops following the player; what is scheduled stays on the device.
    void Detach();
    /// Lets go of everything; also run on destruction.
    void Shutdown();
    ~NotificationScheduler() override;

    void OnDatabaseRefresh(Vantle::Database& database) override;
    void ScheduleNotifications(const PlayerData& playerData,
                               const std::optional<std::vector<std::string>>& playerDataBindings);
    void ScheduleNotification(const Notification& notification, Engine::DateTime deliveryTimeUTC,
                              std::optional<int> badgeNumber, bool reschedule);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;

    static void Describe(Engine::FieldTable<NotificationScheduler>& fields);

private:
    void ScheduleTickets(const PlayerData& playerData);
    void ScheduleDailies(const PlayerData& playerData);
    void ScheduleVIP(const PlayerData& playerData);

    Engine::Task ShowWhenDue(LocalNotificationManager* manager);

    LocalNotificationManager* mManager = nullptr;
    Vantle::VantleApplication* mApplication = nullptr;
    Engine::TaskHandle mShowTask;
    Engine::Handle<const TitleData> mTitle;
    Engine::Handle<PlayerData> mPlayer;
    Engine::Handle<const LocalisationData> mStrings;
};

} // namespace Tandor
