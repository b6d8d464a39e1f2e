/*
 * Tests the time at which tickets are full, the ids of notification templates, and a manager that
 * shows scheduled notifications through its Show callback. Time is passed in by each call, so no
 * clock is involved.
 */
#include "gamedata/LocalNotificationManager.h"

#include <gtest/gtest.h>

using namespace Tandor;
using Engine::DateTime;

TEST(LocalNotifications, TicketsAreFullWhenTheLastMissingOneArrives) {
    DateTime now(2026, 3, 10);
    DateTime next = now.AddMinutes(10);
    // Two tickets are missing: one comes at next, 10 minutes from now, the other 3600 s later,
    // which makes 70 minutes.
    EXPECT_EQ(TicketsFullTime(false, 3, 5, next, 3600), now.AddMinutes(70));
    EXPECT_EQ(TicketsFullTime(false, 4, 5, next, 3600), next);
    EXPECT_EQ(TicketsFullTime(false, 5, 5, next, 3600), std::nullopt);
    // With the first argument true there is no time to give, even with no tickets at all.
    EXPECT_EQ(TicketsFullTime(true, 0, 5, next, 3600), std::nullopt);
}

TEST(LocalNotifications, TemplatesKeepTheirIdAndScheduleReplacesByIt) {
    NotificationTemplate tickets{"game", "NOTIFY_TICKETS_TITLE", "NOTIFY_TICKETS_BODY", "", ""};
    NotificationTemplate dailies{"game", "NOTIFY_DAILIES_TITLE", "NOTIFY_DAILIES_BODY", "", ""};
    EXPECT_EQ(tickets.GetId(), NotificationTemplate(tickets).GetId());
    EXPECT_NE(tickets.GetId(), dailies.GetId());
    EXPECT_EQ(NotificationTemplate{}.GetId(), 1);

    LocalNotificationManager manager;
    std::vector<std::string> shown;
    manager.Show = [&](const LocalNotification& n) { shown.push_back(n.Title); };
    DateTime now(2026, 3, 10);
    manager.Schedule({tickets.GetId(), "Tickets", "", "game", now.AddHours(2)});
    // The same id replaces the entry due at two hours, so two entries remain after three calls.
    manager.Schedule({tickets.GetId(), "Tickets again", "", "game", now.AddHours(1)});
    manager.Schedule({dailies.GetId(), "Dailies", "", "game", now.AddHours(3)});
    EXPECT_EQ(manager.Scheduled().size(), 2u);
    manager.Update(now.AddMinutes(59));
    EXPECT_TRUE(shown.empty());
    manager.Update(now.AddHours(1));
    // Repeating the same instant must not show the notification again.
    manager.Update(now.AddHours(1));
    EXPECT_EQ(shown, std::vector<std::string>{"Tickets again"}) << "shown once, when due";
    manager.Cancel(dailies.GetId());
    manager.Update(now.AddHours(5));
    EXPECT_EQ(shown.size(), 1u);
}
