/// The goal of a tutorial test race over the HUD: what to do, how far along the run is, and
/// whether it has already failed. It hides itself a little after the race ends.
#pragma once

#include "engine/scene/Component.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIOverlayController.h"
#include "race/RaceStage.h"
#include "screens/tutorial/FTUEEventParameters.h"
#include "screens/tutorial/FTUERules.h"

#include <string>
#include <vector>

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;
class RaceComponents;

class GoalOverlayWidget : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* TransitionInAnimation = "Transition_In";
    static constexpr const char* TransitionResetAnimation = "Transition_Reset";
    static constexpr const char* TransitionOutAnimation = "Transition_Out";
    static constexpr const char* DefaultAnimationState = "State_Default";
    static constexpr const char* DisabledAnimationState = "State_Disabled";
    static constexpr const char* UpdateAnimationState = "State_Update";
    static constexpr const char* PassAnimationState = "State_Pass";
    static constexpr const char* FailAnimationState = "State_Fail";
    static constexpr const char* TransitionFailAnimation = "Transition_Fail";
    static constexpr const char* TransitionPassAnimation = "Transition_Pass";

    Engine::Handle<Vantle::PlayablesController> _playablesController;    ///< In, out, reset, disabled.
    Engine::Handle<Vantle::PlayablesController> _contentStateController; ///< The goal's state.
    Engine::Handle<LocalisedText> _titleText, _progressionText;
    int CurrentValue = 0;
    int TargetValue = 1;
    bool Failed = false;

    void Setup(const std::string& goalText, int value, int target, bool failed);
    void SetValue(int value);
    void Fail();
    void Reset();
    void Disable();
    bool Finished() const;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<GoalOverlayWidget>& fields);

private:
    void RefreshProgress();
    void Play(const Engine::Handle<Vantle::PlayablesController>& player, const char* clip);
};

class GoalsOverlay : public Vantle::UIView {
public:
    std::vector<Engine::Handle<GoalOverlayWidget>> Widgets; ///< Only the first is used.
    GoalOverlayWidget* First() const { return Widgets.empty() ? nullptr : Widgets.front().TryGet(); }
    static void Describe(Engine::FieldTable<GoalsOverlay>& fields);

protected:
    void OnCreated() override;
};

class FTUEGoalsOverlayController : public Vantle::PersistentOverlayBaseController<GoalsOverlay> {
public:
    using Vantle::PersistentOverlayBaseController<GoalsOverlay>::PersistentOverlayBaseController;

    float _gameOverHideDuration = 3; ///< Seconds after the race ends.
    FTUEEventParameters EventParameters;
    RaceStage mLastRaceStage = RaceStage::GameOver;
    bool mOverlayIsHiding = false;
    float mGameOverHideTimer = -1;

    /// Shown again while it is still up: starts over from the current stage.
    void Reset();
    /// Leaves at once, as when the race screen gives way to the post-race card: the goal would
    /// otherwise sit over the card until its own timer runs out.
    void HideNow();
    static void Describe(Engine::FieldTable<FTUEGoalsOverlayController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnBeforeTransitionOut() override;
    void OnUpdate() override;

private:
    RaceComponents* Race() const;
    MenuState::FTUERaceSession* FTUESession() const;
    FTUERules::GoalFrame ReadFrame() const;
};

} // namespace Tandor
