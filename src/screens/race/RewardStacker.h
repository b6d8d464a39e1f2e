/// The ladder of a track's times: record, gold, silver, bronze and qualifying, each lit once the
/// player's best beats it, with the player's own best slotted in among them, fastest first.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"

#include <span>

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;
class TimeText;

/// One rung: a time with the points it pays.
class RewardStackerPanel : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* IdleAnimation = "Idle";
    static constexpr const char* CompletedAnimation = "Completed";

    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<LocalisedText> _pointsText;
    Engine::Handle<TimeText> _timeText;

    /// Times in milliseconds; a player time below 1 means no time yet.
    void Setup(int medalTime, int pointsValue, int playerTime);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RewardStackerPanel>& fields);
};

/// The player's own rung.
class RewardStackerPlayerPanel : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* IdleAnimation = "Idle";
    static constexpr const char* ActiveAnimation = "Active";

    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<TimeText> _timeText;

    void Setup(int personalBestTime); ///< Milliseconds.

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RewardStackerPlayerPanel>& fields);
};

class RewardStacker : public Engine::Component {
public:
    Engine::Handle<RewardStackerPanel> _legendPanel, _goldPanel, _silverPanel, _bronzePanel, _qualifyPanel;
    Engine::Handle<RewardStackerPlayerPanel> _personalBestPanel;

    /// Times in milliseconds; medal times and points are gold, silver, bronze. Missing medals count as 0.
    void Setup(int legendTime, int personalBestTime, int qualifyingTime, std::span<const int> medalTimes,
               std::span<const int> medalPoints);

    /// The player's place among the five rungs: how many of them are faster than the best, or
    /// last without a best.
    static int PlayerPosition(int personalBestTime, std::span<const int> times);

    static void Describe(Engine::FieldTable<RewardStacker>& fields);
};

} // namespace Tandor
