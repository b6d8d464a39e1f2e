/*
 * Drives one flag on the time line by choosing clips for its three animated parts: the body, the
 * direction pointer and the small badge. A SetupAs call fixes the flag's type, its times and
 * mAnimationGroup; TransitionIn and TransitionOut later read the type and group back to find the
 * matching state, expand or collapse clip. A setup must therefore come before any transition. The
 * badge of a current run is animated by a task, which the next setup as a run, personal best or
 * session best stops.
 */
#include "screens/race/ProgressionLineFlag.h"

#include "engine/core/TimeSpan.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/TimeText.h"

#include <algorithm>

namespace Tandor {

// The clip name is recorded even when there is no controller to play it, because TransitionOut
// decides by it whether the flag is already hidden.
void ProgressionLineFlag::PlayBody(const char* clip) {
    mBodyClip = clip;
    if (_playable) _playable->Play(clip);
}

void ProgressionLineFlag::PlayDirection(FlagDirection direction) {
    if (_directionPlayable)
        _directionPlayable->Play(direction == FlagDirection::Backwards ? DirectionStateBackwards
                                                                       : DirectionStateForwards);
}

void ProgressionLineFlag::PlayMini(const char* clip) {
    if (_newStatesPlayable) _newStatesPlayable->Play(clip);
}

// Called before a setup gives the badge its new state; a task left over from the earlier setup
// would otherwise flip the badge afterwards. Clearing the handle makes a second call harmless.
void ProgressionLineFlag::StopMini() {
    if (mMiniFlagTask) StopTask(mMiniFlagTask);
    mMiniFlagTask = {};
}

// Time keeps the raw value, so -1 still means no time to later readers, while the label is held at
// zero or above. The difference is time minus previous, so a gain is negative: 61000 against 62500
// shows -1500 ms.
void ProgressionLineFlag::SetLabels(int time, int previous) {
    Time = time;
    if (_time) _time->SetTime(Engine::TimeSpan::FromMilliseconds(std::max(time, 0)));
    // Without an earlier time there is no gain to show.
    if (_deltaTime) {
        if (time > 0 && previous > 0)
            _deltaTime->SetTime(Engine::TimeSpan::FromMilliseconds(time - previous));
        else
            _deltaTime->ShowNoTime();
    }
}

// The groups here are 0 on pace, 1 off pace and 2 nothing to compare with. A run of 61000 against
// 62500 gets group 0, and an equal time counts as off pace. Type and group have to be set before
// PlayBody, since StateClip reads both.
void ProgressionLineFlag::SetupAsCurrentRun(int time, int previous, FlagDirection direction,
                                            bool newWorldRecord) {
    FlagType = FlagTypes::CurrentRun;
    SetLabels(time, previous);
    mAnimationGroup = previous == -1 ? 2 : (time >= previous ? 1 : 0);
    PlayBody(time < 0 ? NoTimeAnimationState : StateClip());
    StopMini();
    PlayDirection(direction);
    PlayMini(MiniFlagStateDefault);
    // Only a valid time that beats the earlier one, or has none before it, earns the badge. The
    // task starts after the default state is played, as its first clip is a transition out of that
    // state.
    if (time > 0 && (previous < 0 || time < previous))
        mMiniFlagTask = StartTask(AnimateMiniFlag(newWorldRecord));
}

// The groups mean something else than for a run: 0 is the default look, 1 a best that improved on
// an earlier time, 2 a best that has been overtaken. isPrevious wins over previous, so an
// overtaken best looks old whatever time is passed with it.
void ProgressionLineFlag::SetupAsPersonalBest(int time, int previous, FlagDirection direction,
                                              bool isPrevious, bool newPB, bool newWorldRecord) {
    FlagType = FlagTypes::PersonalBest;
    SetLabels(time, previous);
    mAnimationGroup = isPrevious ? 2 : (previous > 0 ? 1 : 0);
    // Apart from the no-time case, this arrives at the clip StateClip returns for the group just
    // set, so a later snap transition shows the same look.
    if (time < 0)
        PlayBody(NoTimeAnimationState);
    else if (previous <= 0 && !isPrevious)
        PlayBody(PersonalBestDefaultAnimationState);
    else if (previous <= 0 || isPrevious)
        PlayBody(PersonalBestOldAnimationState);
    else
        PlayBody(PersonalBestOnPaceAnimationState);
    StopMini();
    PlayDirection(direction);
    // The badge goes straight to its final state here, without the delayed flip a current run
    // gets. newWorldRecord has no effect unless newPB is set too.
    PlayMini(!newPB ? MiniFlagStateDefault : newWorldRecord ? MiniFlagStateNewWR : MiniFlagStateNewPB);
}

// The flag always points backwards and never carries a new-best badge. Its one look makes the
// group irrelevant, so 0 is stored.
void ProgressionLineFlag::SetupAsSessionBest(int time, int previous) {
    FlagType = FlagTypes::SessionBest;
    SetLabels(time, previous);
    mAnimationGroup = 0;
    PlayBody(time < 0 ? NoTimeAnimationState : SessionBestAnimationState);
    StopMini();
    PlayDirection(FlagDirection::Backwards);
    PlayMini(MiniFlagStateDefault);
}

// Passing -1 as the earlier time leaves the gain label without a time. With shown false the body
// is hidden but Time is still stored, so the flag can be anchored now and brought in later with
// TransitionIn. The direction and badge are left as they were.
void ProgressionLineFlag::SetupAsWorldRecord(const std::string& name, int time, bool shown) {
    FlagType = FlagTypes::WorldRecord;
    mAnimationGroup = 0;
    SetLabels(time, -1);
    if (_driverName) _driverName->SetLocalisedText(name);
    PlayBody(shown ? WorldRecordDefaultState : NoTimeAnimationState);
}

// Flips the badge to "new best" after the delay and, for a new legend time, on to the second badge
// once the first flip has finished. The visibility test is repeated after each wait because the
// view may have been switched off in between.
Engine::Task ProgressionLineFlag::AnimateMiniFlag(bool newWorldRecord) {
    // The task outlives its screen (race again, leave): once the badge is switched off with its
    // view, the rest of the show is for no one and its clips cannot play.
    auto shown = [this] { return _newStatesPlayable && _newStatesPlayable->ComponentEnabled(); };
    co_await Engine::WaitSeconds(_miniFlagInDelaySeconds);
    if (!shown()) co_return;
    PlayMini(MiniFlagTransitionDefaultToNewPB);
    // The handle is tested inside the condition as well, so a controller that disappears ends the
    // wait instead of being read.
    co_await Engine::WaitUntil([this] { return !_newStatesPlayable || _newStatesPlayable->IsFinished(); });
    if (!newWorldRecord || !shown()) co_return;
    PlayMini(MiniFlagTransitionPBToNewWR);
    co_await Engine::WaitUntil([this] { return !_newStatesPlayable || _newStatesPlayable->IsFinished(); });
}

// The same group number stands for different looks in different types: 0 is on pace for a run but
// the default look for a personal best. The three clip pickers and the SetupAs methods must agree
// on this numbering.
const char* ProgressionLineFlag::StateClip() const {
    switch (FlagType) {
    case FlagTypes::CurrentRun:
        return mAnimationGroup == 0   ? CurrentRunOnPaceAnimationState
               : mAnimationGroup == 1 ? CurrentRunOffPaceAnimationState
                                      : CurrentRunDefaultAnimationState;
    case FlagTypes::PersonalBest:
        return mAnimationGroup == 0   ? PersonalBestDefaultAnimationState
               : mAnimationGroup == 1 ? PersonalBestOnPaceAnimationState
                                      : PersonalBestOldAnimationState;
    case FlagTypes::WorldRecord:
        return WorldRecordDefaultState;
    case FlagTypes::SessionBest:
        return SessionBestAnimationState;
    }
    // Reached only if FlagType holds a value outside the enum; the flag then shows as having no
    // time.
    return NoTimeAnimationState;
}

// Follows the numbering of StateClip, so the clip that unfolds the flag ends in the look that
// belongs to its group.
const char* ProgressionLineFlag::ExpandClip() const {
    switch (FlagType) {
    case FlagTypes::CurrentRun:
        return mAnimationGroup == 0   ? CurrentRunExpandOnPaceTransition
               : mAnimationGroup == 1 ? CurrentRunExpandOffPaceTransition
                                      : CurrentRunExpandDefaultTransition;
    case FlagTypes::PersonalBest:
        return mAnimationGroup == 0   ? PersonalBestExpandDefaultTransition
               : mAnimationGroup == 1 ? PersonalBestExpandOnPaceTransition
                                      : PersonalBestExpandOldTransition;
    case FlagTypes::WorldRecord:
        return WorldRecordExpandTransition;
    case FlagTypes::SessionBest:
        return SessionBestExpandTransition;
    }
    return NoTimeAnimationState;
}

// Same numbering again. The group must not change between unfolding and folding, or the flag would
// fold from a look it isn't wearing.
const char* ProgressionLineFlag::CollapseClip() const {
    switch (FlagType) {
    case FlagTypes::CurrentRun:
        return mAnimationGroup == 0   ? CurrentRunCollapseOnPaceTransition
               : mAnimationGroup == 1 ? CurrentRunCollapseOffPaceTransition
                                      : CurrentRunCollapseDefaultTransition;
    case FlagTypes::PersonalBest:
        return mAnimationGroup == 0   ? PersonalBestCollapseDefaultTransition
               : mAnimationGroup == 1 ? PersonalBestCollapseOnPaceTransition
                                      : PersonalBestCollapseOldTransition;
    case FlagTypes::WorldRecord:
        return WorldRecordCollapseTransition;
    case FlagTypes::SessionBest:
        return SessionBestCollapseTransition;
    }
    return NoTimeAnimationState;
}

// Goes by type and group alone and doesn't look at Time, so a flag whose setup chose the no-time
// state is unfolded as well.
void ProgressionLineFlag::TransitionIn(bool snap) {
    PlayBody(snap ? StateClip() : ExpandClip());
}

void ProgressionLineFlag::TransitionOut(bool snap) {
    // A hidden flag has nothing to fold, and a collapse clip would make it flash into view.
    // mBodyClip is a string, so this compares the text and not the pointers.
    if (mBodyClip == NoTimeAnimationState) return;
    PlayBody(snap ? NoTimeAnimationState : CollapseClip());
}

void ProgressionLineFlag::AnchorAt(float x) {
    if (_rectTransform) _rectTransform->AnchoredPosition.x = x;
}

// Must name each clip the pickers can return. The legend's resting state is missing from the list
// only because it shares the name "State_Default" with the run's default state.
void ProgressionLineFlag::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const char* clip : {NoTimeAnimationState,
                             CurrentRunExpandDefaultTransition,
                             CurrentRunDefaultAnimationState,
                             CurrentRunCollapseDefaultTransition,
                             CurrentRunExpandOnPaceTransition,
                             CurrentRunOnPaceAnimationState,
                             CurrentRunCollapseOnPaceTransition,
                             CurrentRunExpandOffPaceTransition,
                             CurrentRunOffPaceAnimationState,
                             CurrentRunCollapseOffPaceTransition,
                             PersonalBestExpandDefaultTransition,
                             PersonalBestDefaultAnimationState,
                             PersonalBestCollapseDefaultTransition,
                             PersonalBestExpandOnPaceTransition,
                             PersonalBestOnPaceAnimationState,
                             PersonalBestCollapseOnPaceTransition,
                             PersonalBestExpandOldTransition,
                             PersonalBestOldAnimationState,
                             PersonalBestCollapseOldTransition,
                             SessionBestExpandTransition,
                             SessionBestAnimationState,
                             SessionBestCollapseTransition,
                             WorldRecordExpandTransition,
                             WorldRecordCollapseTransition})
        needs.Clip(clip, "_playable");
    needs.Clip(DirectionStateForwards, "_directionPlayable")
        .Clip(DirectionStateBackwards, "_directionPlayable");
    // The two transitions are declared with WaitsOn because AnimateMiniFlag waits for them to
    // finish; the three states are played and left.
    needs.Clip(MiniFlagStateDefault, "_newStatesPlayable")
        .Clip(MiniFlagStateNewPB, "_newStatesPlayable")
        .Clip(MiniFlagStateNewWR, "_newStatesPlayable")
        .WaitsOn(MiniFlagTransitionDefaultToNewPB, "_newStatesPlayable")
        .WaitsOn(MiniFlagTransitionPBToNewWR, "_newStatesPlayable");
}

void ProgressionLineFlag::Describe(Engine::FieldTable<ProgressionLineFlag>& fields) {
    fields.Add("_miniFlagInDelaySeconds", &ProgressionLineFlag::_miniFlagInDelaySeconds);
    fields.Add("_rectTransform", &ProgressionLineFlag::_rectTransform);
    fields.Add("_playable", &ProgressionLineFlag::_playable);
    fields.Add("_directionPlayable", &ProgressionLineFlag::_directionPlayable);
    fields.Add("_newStatesPlayable", &ProgressionLineFlag::_newStatesPlayable);
    fields.Add("_time", &ProgressionLineFlag::_time);
    fields.Add("_deltaTime", &ProgressionLineFlag::_deltaTime);
    fields.Add("_driverName", &ProgressionLineFlag::_driverName);
}

} // namespace Tandor
