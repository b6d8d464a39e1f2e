/*
 * Turns player data into up to three pending local notifications and hands them to a notification
 * manager when they fall due. Initialise supplies the manager and the string table, then Attach
 * subscribes to the player and runs a first evaluation. Later refreshes of that player come in
 * through OnDatabaseRefresh, which re-evaluates just the parts whose data keys changed. The
 * ticket, dailies and VIP methods work out a delivery time and pass it to ScheduleNotification,
 * which builds the message. A task polls the manager each frame until Shutdown stops it.
 */
#include "gamedata/notifications/NotificationScheduler.h"

#include "application/VantleApplication.h"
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

// The field names are separate from the member names ("Channels" for _channels), so renaming a
// member leaves the described name as it was.
void NotificationScheduler::Describe(Engine::FieldTable<NotificationScheduler>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Channels", &NotificationScheduler::_channels);
    fields.Add("TicketsNotification", &NotificationScheduler::_ticketsNotification);
    fields.Add("DailiesNotification", &NotificationScheduler::_dailiesNotification);
    fields.Add("VIPNotification", &NotificationScheduler::_vipNotification);
}

// Names the title and body strings that ScheduleNotification will look up later. A template with
// an empty id asks for nothing.
void NotificationScheduler::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const Notification* n : {&_ticketsNotification, &_dailiesNotification, &_vipNotification}) {
        if (!n->TitleStringId.empty()) needs.String(n->TitleStringId);
        if (!n->BodyStringId.empty()) needs.String(n->BodyStringId);
    }
}

NotificationScheduler::~NotificationScheduler() {
    Shutdown();
}

void NotificationScheduler::Initialise(Vantle::VantleApplication& application) {
    // Running this twice must not leave two polling tasks, so the earlier one is stopped first.
    // Shutdown also detaches the player, so Attach has to come after this call.
    Shutdown();
    Initialise(&LocalNotificationManager::Device(), application.GetSerializable<LocalisationData>());
    mApplication = &application;
    // Started last, because the task takes its own copy of mManager, which the call above has just
    // set.
    mShowTask = application.StartTask(ShowWhenDue(mManager));
}

void NotificationScheduler::Initialise(LocalNotificationManager* manager, const LocalisationData* strings) {
    mManager = manager;
    mStrings = strings;
    // With no channels the method ends here, so DismissAll is skipped as well.
    if (!mManager || _channels.empty()) return;
    for (const Channel& channel : _channels)
        mManager->RegisterChannel(channel);
    mManager->DismissAll();
}

// The loop has no exit of its own and ends when Shutdown stops the task.
Engine::Task NotificationScheduler::ShowWhenDue(LocalNotificationManager* manager) {
    for (;;) {
        // Every frame: a refresh that follows the moment (the bar filling up) would cancel it.
        co_await Engine::NextFrame();
        // Deliveries are instants of the server clock; before it is known the device's serves.
        Engine::DateTime now = ServerTimeNow();
        manager->Update(now == Engine::DateTime::MinValue() ? Engine::DateTime::UtcNow() : now);
    }
}

void NotificationScheduler::Attach(PlayerData& playerData, const TitleData& titleData) {
    // Drops an earlier player first, so that attaching again does not leave this object subscribed
    // to the old one.
    Detach();
    mPlayer = &playerData;
    mTitle = &titleData;
    playerData.Subscribe(this);
    // No bindings means everything is evaluated. mTitle must be set by now, since ScheduleTickets
    // gives up without it.
    ScheduleNotifications(playerData, std::nullopt);
}

void NotificationScheduler::Detach() {
    // The handle yields null when the player is gone or was never attached, so repeated calls do
    // no harm.
    if (PlayerData* player = mPlayer.TryGet()) player->Unsubscribe(this);
    mPlayer = nullptr;
    mTitle = nullptr;
}

void NotificationScheduler::Shutdown() {
    Detach();
    // Clearing mManager would not stop the task, which holds its own pointer, so it is stopped
    // explicitly while mApplication is still known.
    if (mApplication && mShowTask.IsRunning()) mApplication->StopTask(mShowTask);
    mShowTask = {};
    mApplication = nullptr;
    mManager = nullptr;
    mStrings = nullptr;
}

void NotificationScheduler::OnDatabaseRefresh(Vantle::Database& database) {
    // Refreshes of other databases, or of a player that is not the attached one, are ignored.
    if (auto* player = dynamic_cast<PlayerData*>(&database); player && player == mPlayer.TryGet())
        ScheduleNotifications(*player, player->LastAppliedBindings);
}

void NotificationScheduler::ScheduleNotifications(const PlayerData& playerData,
                                                  const std::optional<std::vector<std::string>>& bindings) {
    // True for every key when there is no list. An empty list matches nothing, so nothing is
    // rescheduled.
    auto has = [&](const char* name) {
        return !bindings || std::find(bindings->begin(), bindings->end(), name) != bindings->end();
    };
    // A VIP change also touches the tickets, because the level decides the recharge duration and
    // whether a ticket notification is wanted at all. A list holding just the VIP key thus runs
    // ScheduleTickets and ScheduleVIP but not ScheduleDailies.
    if (has(Globals::PlayerDataKey_Tickets) || has(Globals::PlayerDataKey_VIP)) ScheduleTickets(playerData);
    if (has(Globals::PlayerDataKey_Missions)) ScheduleDailies(playerData);
    if (has(Globals::PlayerDataKey_VIP)) ScheduleVIP(playerData);
}

void NotificationScheduler::ScheduleTickets(const PlayerData& playerData) {
    // Cancelling comes before the early returns, so a notification from an earlier evaluation does
    // not outlive its reason, for example once the tickets are full or the player becomes Premium.
    if (mManager) mManager->Cancel(_ticketsNotification.GetId());
    const TitleData* title = mTitle.TryGet();
    if (playerData.VIPLevel == VIPLevels::Premium || !title) return;
    const PlayerData::Currency* tickets = playerData.GetCurrency(Globals::CurrencyId_Tickets);
    // With a balance of 5 and a maximum of 5 there is nothing to wait for; 4 of 5 goes on.
    if (!tickets || tickets->Balance >= tickets->Max) return;
    double duration = playerData.VIPLevel == VIPLevels::Basic ? title->Parameters.TicketRefreshDurationVIP
                                                              : title->Parameters.TicketRefreshDuration;
    auto when = TicketsFullTime(false, tickets->Balance, tickets->Max, tickets->NextRechargeTime, duration);
    if (when) ScheduleNotification(_ticketsNotification, *when, std::nullopt, false);
}

void NotificationScheduler::ScheduleDailies(const PlayerData& playerData) {
    if (mManager) mManager->Cancel(_dailiesNotification.GetId());
    // Delivery is set for the moment the present missions expire. Without missions, or with
    // expired ones, the cancelled notification stays cancelled.
    if (playerData.DailyMissions && !playerData.DailyMissions->HasExpired())
        ScheduleNotification(_dailiesNotification, playerData.DailyMissions->ExpireTime, std::nullopt, false);
}

void NotificationScheduler::ScheduleVIP(const PlayerData& playerData) {
    if (mManager) mManager->Cancel(_vipNotification.GetId());
    if (!playerData.IsVIP() || !playerData.ActiveVIP || playerData.ActiveVIP->HasExpired()) return;
    Engine::DateTime end = playerData.ActiveVIP->Expiration;
    // An expiry less than one day after the zero tick has no moment 24 hours earlier that a
    // DateTime could hold, so it is left out before the subtraction.
    if (end.Ticks < Engine::TimeSpan::TicksPerDay) return;
    Engine::DateTime reminder = end.AddHours(-24);
    // A pass ending Friday 18:00 gives a reminder for Thursday 18:00. Evaluated at Thursday 20:00,
    // that moment has passed and nothing is scheduled.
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
    // The same id is what the Cancel calls above use, so it ties a scheduled notification to its
    // template.
    made.Id = notification.GetId();
    // Texts are looked up now, not at delivery, so a pending notification keeps the wording of its
    // last evaluation. Without a string table the ids themselves become the text.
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
