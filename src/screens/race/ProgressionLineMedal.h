/// A medal marker on the post-race time line: its time, the points it pays, and whether the
/// player had it before the session.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"

#include <string>

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;
class TimeText;

class ProgressionLineMedal : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* EarnedAnimation = "State_Earned";
    static constexpr const char* UnearnedAnimation = "State_Unearned";
    static constexpr const char* CashoutAnimation = "Transition_Cashout";
    static constexpr const char* PulseAnimation = "Transition_Pulse";

    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<TimeText> _timeText;
    Engine::Handle<LocalisedText> _earnedPointsText; ///< Parameter 0 is the points.
    int Time = 0;                                    ///< Milliseconds.
    int Points = 0;
    std::string _cashoutSound = "Play_UI_Reward"; ///< Posted as the medal pays out; empty for none.

    void Setup(int time, int points, bool earned);
    void Play(const char* clip);
    /// Plays the pay-out with its sound.
    void CashOut();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<ProgressionLineMedal>& fields);
};

} // namespace Tandor
