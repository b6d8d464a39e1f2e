/// A flag on the post-race time line: the current run, the personal best, the session's best or
/// the track legend, with its time, its gain or loss against an earlier time, which way it points
/// and a small badge that announces a new best or a new legend time.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"

#include <string>

namespace Engine {
class RectTransform;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;
class TimeText;

class ProgressionLineFlag : public Engine::Component, public Vantle::IContentNeeds {
public:
    enum class FlagTypes { CurrentRun = 0, PersonalBest = 1, WorldRecord = 2, SessionBest = 3 };
    enum class FlagDirection { Forwards = 0, Backwards = 1 };

    static constexpr const char* NoTimeAnimationState = "State_NoTime";
    static constexpr const char* CurrentRunExpandDefaultTransition = "Transition_DefaultExpand";
    static constexpr const char* CurrentRunDefaultAnimationState = "State_Default";
    static constexpr const char* CurrentRunCollapseDefaultTransition = "Transition_DefaultCollapse";
    static constexpr const char* CurrentRunExpandOnPaceTransition = "Transition_OnPaceExpand";
    static constexpr const char* CurrentRunOnPaceAnimationState = "State_OnPace";
    static constexpr const char* CurrentRunCollapseOnPaceTransition = "Transition_OnPaceCollapse";
    static constexpr const char* CurrentRunExpandOffPaceTransition = "Transition_OffPaceExpand";
    static constexpr const char* CurrentRunOffPaceAnimationState = "State_OffPace";
    static constexpr const char* CurrentRunCollapseOffPaceTransition = "Transition_OffPaceCollapse";
    static constexpr const char* PersonalBestExpandDefaultTransition = "Transition_PB_DefaultExpand";
    static constexpr const char* PersonalBestDefaultAnimationState = "State_PB_Default";
    static constexpr const char* PersonalBestCollapseDefaultTransition = "Transition_PB_DefaultCollapse";
    static constexpr const char* PersonalBestExpandOnPaceTransition = "Transition_PB_OnPaceExpand";
    static constexpr const char* PersonalBestOnPaceAnimationState = "State_PB_OnPace";
    static constexpr const char* PersonalBestCollapseOnPaceTransition = "Transition_PB_OnPaceCollapse";
    static constexpr const char* PersonalBestExpandOldTransition = "Transition_PB_OldExpand";
    static constexpr const char* PersonalBestOldAnimationState = "State_PB_Old";
    static constexpr const char* PersonalBestCollapseOldTransition = "Transition_PB_OldCollapse";
    static constexpr const char* SessionBestExpandTransition = "Transition_SB_Expand";
    static constexpr const char* SessionBestAnimationState = "State_SB_Default";
    static constexpr const char* SessionBestCollapseTransition = "Transition_SB_Collapse";
    static constexpr const char* WorldRecordExpandTransition = "Transition_Expand";
    static constexpr const char* WorldRecordDefaultState = "State_Default";
    static constexpr const char* WorldRecordCollapseTransition = "Transition_Collapse";
    static constexpr const char* MiniFlagStateDefault = "State_Default";
    static constexpr const char* MiniFlagStateNewPB = "State_NewPB";
    static constexpr const char* MiniFlagTransitionDefaultToNewPB = "Transition_DefaultToNewPB";
    static constexpr const char* MiniFlagStateNewWR = "State_NewWR";
    static constexpr const char* MiniFlagTransitionPBToNewWR = "Transtion_NewPBToNewWR";
    static constexpr const char* DirectionStateForwards = "Forwards";
    static constexpr const char* DirectionStateBackwards = "Backwards";

    float _miniFlagInDelaySeconds = 0.25f; ///< Scaled seconds before the new-best badge flips.
    Engine::Handle<Engine::RectTransform> _rectTransform;
    Engine::Handle<Vantle::PlayablesController> _playable;
    Engine::Handle<Vantle::PlayablesController> _directionPlayable;
    Engine::Handle<Vantle::PlayablesController> _newStatesPlayable;
    Engine::Handle<TimeText> _time;
    Engine::Handle<TimeText> _deltaTime;
    Engine::Handle<LocalisedText> _driverName;

    int Time = -1; ///< Milliseconds; -1 for none.
    FlagTypes FlagType = FlagTypes::CurrentRun;

    /// previous is the time the run is held against; -1 for none.
    void SetupAsCurrentRun(int time, int previous, FlagDirection direction, bool newWorldRecord);
    void SetupAsPersonalBest(int time, int previous, FlagDirection direction, bool isPrevious, bool newPB,
                             bool newWorldRecord);
    void SetupAsSessionBest(int time, int previous);
    /// The name is shown as it is: it is a player's name, not a text id.
    void SetupAsWorldRecord(const std::string& name, int time, bool shown);

    void TransitionIn(bool snap);
    void TransitionOut(bool snap);

    /// Puts the flag's foot at x along the line, in the line's units.
    void AnchorAt(float x);

    /// The body's last state or transition.
    const std::string& BodyClip() const { return mBodyClip; }
    int AnimationGroup() const { return mAnimationGroup; }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<ProgressionLineFlag>& fields);

private:
    void SetLabels(int time, int previous);
    void PlayBody(const char* clip);
    void PlayDirection(FlagDirection direction);
    void PlayMini(const char* clip);
    void StopMini();
    Engine::Task AnimateMiniFlag(bool newWorldRecord);
    const char* StateClip() const;
    const char* ExpandClip() const;
    const char* CollapseClip() const;

    Engine::TaskHandle mMiniFlagTask;
    int mAnimationGroup = 0; ///< 0, 1 or 2: which look of its type the flag wears.
    std::string mBodyClip;
};

} // namespace Tandor
