/*
 * Checks when reminders for tickets, daily missions and the end of VIP are due, and when an
 * earlier one is withdrawn. The fixture sets channels and templates, initialises the scheduler and
 * attaches the player. A test then changes the player and calls ScheduleNotifications with the
 * names of the refreshed data, or with nothing to have everything looked at. Results are read from
 * the manager by the id of the template.
 */
#include "gamedata/notifications/NotificationScheduler.h"

#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"

#include "../GameDataSupport.h"

#include <gtest/gtest.h>

using namespace Tandor;
using Engine::DateTime;

namespace {

// Manager and Strings stand before Scheduler, which is given pointers to them: members are
// destroyed in reverse order, so both outlive it.
struct Scheduling {
    Testing::FrozenServerClock Clock;
    LocalNotificationManager Manager;
    LocalisationData Strings;
    TitleData Title;
    NotificationScheduler Scheduler;
    PlayerData Player;

    Scheduling() {
        // Seconds per ticket: one hour for a plain player, half an hour with VIP.
        Title.Parameters.TicketRefreshDuration = 3600;
        Title.Parameters.TicketRefreshDurationVIP = 1800;
        Strings.AddLocalisationStrings({{"T_TITLE", "Tickets full"}, {"T_BODY", "Race again"}});
        Scheduler._channels = {{"main", "Reminders", "All of them"}};
        Scheduler._ticketsNotification = {"main", "T_TITLE", "T_BODY", "", ""};
        Scheduler._dailiesNotification = {"main", "D_TITLE", "D_BODY", "", ""};
        Scheduler._vipNotification = {"main", "V_TITLE", "V_BODY", "", ""};
        // Channels and templates are filled in before this call, which hands the channels to the
        // manager.
        Scheduler.Initialise(&Manager, &Strings);
        Scheduler.Attach(Player, Title);
    }
    // The time is when the next single ticket arrives, not when the balance is full.
    void Tickets(int balance, int max, DateTime next) {
        auto& qt = Player.Currencies["QT"];
        qt.Balance = balance;
        qt.Max = max;
        qt.NextRechargeTime = next;
    }
    const LocalNotification* Find(const NotificationTemplate& n) const { return Manager.Find(n.GetId()); }
};

} // namespace

// With 3 of 5 tickets, two are missing. The next comes in 10 minutes and the last one 60 later,
// hence 70. With VIP Basic the last takes 30, hence 40.
TEST(NotificationScheduler, TicketsAreDueWhenTheLastMissingOneArrives) {
    Scheduling s;
    ASSERT_EQ(s.Manager.Channels().size(), 1u);
    s.Tickets(3, 5, s.Clock.Now.AddMinutes(10));
    s.Scheduler.ScheduleNotifications(s.Player, std::nullopt);
    const LocalNotification* n = s.Find(s.Scheduler._ticketsNotification);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->DeliveryTimeUtc, s.Clock.Now.AddMinutes(70));
    EXPECT_EQ(n->Title, "Tickets full");
    EXPECT_EQ(n->Group, "main");

    s.Player.VIPLevel = VIPLevels::Basic;
    // A change of VIP alone must move the ticket reminder, because it changes the recharge pace.
    s.Scheduler.ScheduleNotifications(s.Player, std::vector<std::string>{"VIP"});
    EXPECT_EQ(s.Find(s.Scheduler._ticketsNotification)->DeliveryTimeUtc, s.Clock.Now.AddMinutes(40));

    s.Tickets(5, 5, s.Clock.Now.AddMinutes(10));
    s.Scheduler.ScheduleNotifications(s.Player, std::vector<std::string>{"VirtualCurrency"});
    EXPECT_NE(s.Find(s.Scheduler._ticketsNotification), nullptr)
        << "a currency refresh alone changes nothing";
    s.Scheduler.ScheduleNotifications(s.Player, std::vector<std::string>{"UserReadOnlyData-Tickets"});
    EXPECT_EQ(s.Find(s.Scheduler._ticketsNotification), nullptr) << "full: the earlier one is cancelled";

    // An empty balance would normally call for a reminder, so its absence comes from the Premium
    // level.
    s.Tickets(0, 5, s.Clock.Now);
    s.Player.VIPLevel = VIPLevels::Premium;
    s.Scheduler.ScheduleNotifications(s.Player, std::nullopt);
    EXPECT_EQ(s.Find(s.Scheduler._ticketsNotification), nullptr) << "Premium races without tickets";
}

// The VIP reminder is due 24 hours before the end: 30 - 24 gives 6 hours from now. With 20 hours
// left that moment lies 4 hours back, so the earlier reminder is cancelled and no late one is
// sent.
TEST(NotificationScheduler, DailiesAtTheirExpiryAndVIPADayBeforeTheEnd) {
    Scheduling s;
    s.Player.DailyMissions.emplace();
    s.Player.DailyMissions->ExpireTime = s.Clock.Now.AddHours(12);
    s.Player.VIPLevel = VIPLevels::Basic;
    s.Player.ActiveVIP.emplace();
    s.Player.ActiveVIP->Expiration = s.Clock.Now.AddHours(30);
    s.Scheduler.ScheduleNotifications(s.Player, std::nullopt);
    ASSERT_NE(s.Find(s.Scheduler._dailiesNotification), nullptr);
    EXPECT_EQ(s.Find(s.Scheduler._dailiesNotification)->DeliveryTimeUtc, s.Clock.Now.AddHours(12));
    ASSERT_NE(s.Find(s.Scheduler._vipNotification), nullptr);
    EXPECT_EQ(s.Find(s.Scheduler._vipNotification)->DeliveryTimeUtc, s.Clock.Now.AddHours(6));

    s.Player.ActiveVIP->Expiration = s.Clock.Now.AddHours(20);
    s.Player.DailyMissions->ExpireTime = s.Clock.Now.AddHours(-1);
    // Both names are passed so that both reminders are worked out again.
    s.Scheduler.ScheduleNotifications(s.Player, std::vector<std::string>{"VIP", "UserReadOnlyData-Missions"});
    EXPECT_EQ(s.Find(s.Scheduler._vipNotification), nullptr) << "the reminder time has passed";
    EXPECT_EQ(s.Find(s.Scheduler._dailiesNotification), nullptr);
}

// Without a manager the call logs an error and returns.
TEST(NotificationScheduler, NothingIsScheduledBeforeInitialising) {
    NotificationScheduler scheduler;
    Engine::LogCapture capture;
    scheduler.ScheduleNotification({}, DateTime(2026, 3, 10), std::nullopt, false);
    EXPECT_EQ(
        capture.Count(Engine::LogType::Error, "Attempted to send notification manager before initialising."),
        1);
}
