/// Keeps three local notifications in step with the player data: tickets full again, new daily
/// missions, and a day before the VIP pass ends. Each evaluation cancels the template's
/// notification and schedules it again when its moment lies ahead.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/scene/Asset.h"
#include "framework/content/ContentNeeds.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "gamedata/LocalNotificationManager.h"

#include <optional>
#include <string>
#include <vector>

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

    /// Registers the channels and clears what the device shows. `manager` may be null: nothing is
    /// scheduled then.
    void Initialise(LocalNotificationManager* manager, const TitleData* titleData,
                    const LocalisationData* strings);
    /// Lets go of the manager and the data.
    void Shutdown();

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

    LocalNotificationManager* mManager = nullptr;
    const TitleData* mTitle = nullptr;
    const LocalisationData* mStrings = nullptr;
};

} // namespace Tandor
