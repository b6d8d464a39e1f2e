/// The tutorial's event selection: three buttons, one per event, that open one at a time as the
/// player passes them. Coming back after a pass moves on to the next event; after the last one
/// it leads to the outro by itself.
#pragma once

#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "screens/race/ButtonListeners.h"

#include <optional>

namespace Tandor {

class PlayablesButton;
class RaceComponents;

class FTUESelectionView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    static constexpr const char* DefaultButtonState = "Default";
    static constexpr const char* LockedButtonState = "Locked";
    static constexpr const char* CompleteButtonState = "Complete";
    static constexpr const char* TransitionAnimationLockedToDefault = "Transition_LockedToDefault";
    static constexpr const char* TransitionAnimationDefaultToComplete = "Transition_DefaultToComplete";

    Engine::Handle<PlayablesButton> OptionOneButton, OptionTwoButton, OptionThreeButton;
    float _animationDelay = 0.25f; ///< Real seconds between the steps of an unlock.
    /// The unlock animation that is running, if any.
    std::optional<Engine::TaskHandle> ActiveSequence;

    void Setup(int currentEventIndex, bool completedLastEvent, bool seenGameIntro);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<FTUESelectionView>& fields);

private:
    PlayablesButton* Button(int index) const;
    Engine::Task IntroductionUnlockSequence(PlayablesButton* unlockButton);
    Engine::Task UnlockSequence(PlayablesButton* completeButton, PlayablesButton* unlockButton);
    Engine::Task FinalCompletionSequence(PlayablesButton* completeButton);
    Engine::detail::WaitAwaiter ViewAnimationDone();
    Engine::detail::WaitAwaiter ButtonAnimationDone(PlayablesButton* button);
};

class FTUESelectionController : public Vantle::UIViewControllerOf<FTUESelectionView>,
                                public Vantle::IContentNeeds {
public:
    using Vantle::UIViewControllerOf<FTUESelectionView>::UIViewControllerOf;

    Vantle::UITransitionProperties _raceTransition;
    Vantle::UITransitionProperties _outroTransition;
    bool mHasCompletedFinalEvent = false;

    void OnStartEventOne() { StartEvent(0); }
    void OnStartEventTwo() { StartEvent(1); }
    void OnStartEventThree() { StartEvent(2); }
    /// Only the current event's button starts a race.
    void StartEvent(int gridIndex);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<FTUESelectionController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnUpdate() override;

private:
    Engine::Handle<RaceComponents> mRaceComponents;
    ButtonListeners mButtons;
};

} // namespace Tandor
