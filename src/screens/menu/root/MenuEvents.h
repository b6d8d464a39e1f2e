/// The requests the menu's screens post up to the menu root (and, from the info bar, to the race
/// root too).
#pragma once
#include "gamedata/title/LeaderboardResult.h"

#include <optional>
#include <string>

namespace Tandor {

struct LoadRaceEvent {
    std::string TrackId;
};
struct LoadRaceCompleteEvent {};
struct LogOutEvent {};
/// Opens the profile of a leaderboard row; none is the player's own.
struct ShowProfileEvent {
    std::optional<LeaderboardResult> DisplayResult;
};
struct RefreshPlayerInfoBarEvent {};
struct ShowSyncWidgetEvent {};

struct PlayerInfoBarEvent {
    enum class Event { Back = 0, Profile = 1, Options = 2, Store = 3, Home = 4, Missions = 5, Tickets = 6 };
    Event EventId = Event::Back;
};

struct PlayerInfoBarButtonStateEvent {
    bool BackButton = false;
};

/// A refill or another purchase of a currency went through.
struct PurchaseCurrencyEvent {
    std::string CurrencyId;
};

} // namespace Tandor
