#include "gamedata/notifications/NotificationScheduler.h"

#include "engine/core/Log.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"

#include <algorithm>

namespace Tandor {

void DescribeFields(Engine::FieldTable<NotificationChannel>& fields) {
    fields.Add("Id", &NotificationChannel::Id);
    fields.Add("Name", &NotificationChannel::Name);
    fields.Add("Description", &NotificationChannel::Description);
}

void DescribeFields(Engine::FieldTable<NotificationTemplate>& fields) {
    fields.Add("ChannelId", &NotificationTemplate::ChannelId);
    fields.Add("TitleStringId", &NotificationTemplate::TitleStringId);
    fields.Add("BodyStringId", &NotificationTemplate::BodyStringId);
    fields.Add("SmallIcon", &NotificationTemplate::SmallIcon);
    fields.Add("LargeIcon", &NotificationTemplate::LargeIcon);
}

void NotificationScheduler::Describe(Engine::FieldTable<NotificationScheduler>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Channels", &NotificationScheduler::_channels);
    fields.Add("TicketsNotification", &NotificationScheduler::_ticketsNotification);
    fields.Add("DailiesNotification", &NotificationScheduler::_dailiesNotification);
    fields.Add("VIPNotification", &NotificationScheduler::_vipNotification);
}

void NotificationScheduler::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const Notification* n : {&_ticketsNotification, &_dailiesNotification, &_vipNotification}) {
        if (!n->TitleStringId.empty()) needs.String(n->TitleStringId);
        if (!n->BodyStringId.empty()) needs.String(n->BodyStringId);
    }
}

void NotificationScheduler::Initialise(LocalNotificationManager* manager, const TitleData* titleData,
                                       const LocalisationData* strings) {
    mManager = manager;
    mTitle = titleData;
    mStrings = strings;
    if (!mManager || _channels.empty()) return;
    for (const Channel& channel : _channels)
        mManager->RegisterChannel(channel);
    mManager->DismissAll();
}

void NotificationScheduler::Shutdown() {
    mManager = nullptr;
    mTitle = nullptr;
    mStrings = nullptr;
}

void NotificationScheduler::OnDatabaseRefresh(Vantle::Database& database) {
    if (auto* player = dynamic_cast<PlayerData*>(&database))
        ScheduleNotifications(*player, player->LastAppliedBindings);
}

void NotificationScheduler::ScheduleNotifications(const PlayerData& playerData,
                                                  const std::optional<std::vector<std::string>>& bindings) {
    auto has = [&](const char* name) {
        return !bindings || std::find(bindings->begin(), bindings->end(), name) != bindings->end();
    };
    if (has(Globals::PlayerDataKey_Tickets) || has(Globals::PlayerDataKey_VIP)) ScheduleTickets(playerData);
    if (has(Globals::PlayerDataKey_Missions)) ScheduleDailies(playerData);
    if (has(Globals::PlayerDataKey_VIP)) ScheduleVIP(playerData);
}

void NotificationScheduler::ScheduleTickets(const PlayerData& playerData) {
    if (mManager) mManager->Cancel(_ticketsNotification.GetId());
    if (playerData.VIPLevel == VIPLevels::Premium || !mTitle) return;
    const PlayerData::Currency* tickets = playerData.GetCurrency(Globals::CurrencyId_Tickets);
    if (!tickets || tickets->Balance >= tickets->Max) return;
    double duration = playerData.VIPLevel == VIPLevels::Basic ? mTitle->Parameters.TicketRefreshDurationVIP
                                                              : mTitle->Parameters.TicketRefreshDuration;
    auto when = TicketsFullTime(false, tickets->Balance, tickets->Max, tickets->NextRechargeTime, duration);
    if (when) ScheduleNotification(_ticketsNotification, *when, std::nullopt, false);
}

void NotificationScheduler::ScheduleDailies(const PlayerData& playerData) {
    if (mManager) mManager->Cancel(_dailiesNotification.GetId());
    if (playerData.DailyMissions && !playerData.DailyMissions->HasExpired())
        ScheduleNotification(_dailiesNotification, playerData.DailyMissions->ExpireTime, std::nullopt, false);
}

void NotificationScheduler::ScheduleVIP(const PlayerData& playerData) {
    if (mManager) mManager->Cancel(_vipNotification.GetId());
    if (!playerData.IsVIP() || !playerData.ActiveVIP || playerData.ActiveVIP->HasExpired()) return;
    Engine::DateTime end = playerData.ActiveVIP->Expiration;
    if (end.Ticks < Engine::TimeSpan::TicksPerDay) return;
    Engine::DateTime reminder = end.AddHours(-24);
    if (reminder > ServerTimeNow()) ScheduleNotification(_vipNotification, reminder, std::nullopt, false);
}

void NotificationScheduler::ScheduleNotification(const Notification& notification,
                                                 Engine::DateTime deliveryTimeUTC,
                                                 std::optional<int> badgeNumber, bool reschedule) {
    if (!mManager) {
        Engine::Log::Error("Attempted to send notification manager before initialising.");
        return;
    }
    LocalNotification made;
    made.Id = notification.GetId();
    made.Title =
        mStrings ? mStrings->GetLocalisedText(notification.TitleStringId) : notification.TitleStringId;
    made.Body = mStrings ? mStrings->GetLocalisedText(notification.BodyStringId) : notification.BodyStringId;
    made.Group = notification.ChannelId;
    // The desktop's notifier keeps UTC, so the delivery time needs no conversion to local time.
    made.DeliveryTimeUtc = deliveryTimeUTC;
    made.SmallIcon = notification.SmallIcon;
    made.LargeIcon = notification.LargeIcon;
    made.BadgeNumber = badgeNumber;
    made.Reschedule = reschedule;
    mManager->Schedule(std::move(made));
}

} // namespace Tandor
