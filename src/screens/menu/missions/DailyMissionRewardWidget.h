/// The daily-points bar of the missions screen: it runs from the points shown to the new balance,
/// across the daily target and round again when a claim passes it.
#pragma once
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "screens/menu/missions/DailyPointsCounter.h"

namespace Engine {
class Slider;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;

class DailyMissionRewardWidget : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* IdleStateAnimation = "State_Idle";
    static constexpr const char* TransitionFlashAnimation = "Transition_Flash";

    float _animationDuration = 1; ///< Seconds to run across a whole bar.
    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<LocalisedText> _progressionText; ///< {0} balance, {1} target.
    Engine::Handle<Engine::Slider> _slider;

    void Setup(int dailyPointsBalance, int dailyPointsTarget);
    /// Shows the balance at once.
    void ResetWidget(int dailyPointsBalance);
    bool IsAtTarget() const { return mCounter.IsAtTarget(); }
    const DailyPointsCounter& Counter() const { return mCounter; }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<DailyMissionRewardWidget>& fields);

protected:
    void Update() override;

private:
    void ShowFill();
    DailyPointsCounter mCounter;
};

} // namespace Tandor
