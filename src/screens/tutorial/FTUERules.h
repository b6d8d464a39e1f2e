/// The rules of the first-time tutorial, apart from its screens: which event buttons are open,
/// when a test run passes, which tip a failed run earns and when the restart advice is due.
#pragma once

#include "gamedata/menu/MenuState.h"
#include "race/RaceStage.h"
#include "screens/tutorial/FTUEEventParameters.h"

#include <array>
#include <optional>

namespace Tandor {

class RaceBehaviour;

namespace FTUERules {

inline constexpr int EventCount = 3;

enum class ButtonState { Default, Locked, Complete };
enum class Sequence { None, IntroductionUnlock, Unlock, FinalCompletion };

/// How the selection screen's three buttons start. A button without a state keeps the one it has;
/// the animation, when there is one, takes over the buttons it names.
struct SelectionLayout {
    std::array<std::optional<ButtonState>, EventCount> States;
    Sequence Animation = Sequence::None;
    int CompleteButton = -1; ///< The button the animation turns to "Complete".
    int UnlockButton = -1;   ///< The button the animation opens.
};
SelectionLayout SelectionFor(int currentEventIndex, bool completedLastEvent, bool seenGameIntro);

/// Entering the event selection: makes the session when there is none and, after a passed test
/// run, moves on to the next event. True when the event index moved and must be saved.
bool EnterSelection(MenuState& menu);

/// Keeps the counters of a test run, finished (`finishTime` in ms) or not (-1).
void RecordRun(MenuState::FTUERaceSession& session, const FTUEEventParameters& parameters,
               const RaceBehaviour* behaviour, int finishTime);

/// Whether the recorded run meets its event's goal; the counts must match exactly.
bool Passed(const MenuState::FTUERaceSession& session, const FTUEEventParameters& parameters);

/// After a finished test run: marks a pass, counts a fail of the later events.
void FinishRun(MenuState::FTUERaceSession& session, const FTUEEventParameters& parameters);

/// The tip for a run of the timed event that was too slow, or nullptr when none is due.
const char* TestTip(const MenuState::FTUERaceSession& session, const FTUEEventParameters& parameters);

/// Failed drift zones of a run by kind.
struct DriftFailures {
    int Late = 0, Early = 0, Collision = 0;
    int Total() const { return Late + Early + Collision; }
};
/// The tip for a drift failure not yet told, remembering it in `told`; nullptr when none is new.
const char* DriftTip(const DriftFailures& now, DriftFailures& told);

/// Whether a run going wrong is the moment to tell the player about the restart control.
bool RestartAdviceDue(const MenuState::FTUERaceSession& session, const FTUEEventParameters& parameters,
                      float raceTimeSeconds, int failedDriftZones);

/// The time missed by a slow run in seconds, rounded up to hundredths.
double MissedSeconds(int finishTimeDelta);

/// When the ghost starts, in seconds into the countdown: a little before the player in the
/// first two events, with them in the last.
float GhostPlaybackOffset(float raceStartDuration, int startGridOffset);

/// One frame of the goal overlay's check.
struct GoalFrame {
    int EventIndex = 0;
    float RaceTimeSeconds = 0;
    bool Finished = false;
    int FinishTime = -1; ///< ms.
    int WallCollisions = 0;
    int DriftZones = 0;
    int FailedDriftZones = 0;
    int GoldTime = -1; ///< ms.
};
struct GoalStep {
    bool Fail = false;
    std::optional<int> NewValue;
};
GoalStep EvaluateGoal(const GoalFrame& frame, int currentValue);

} // namespace FTUERules
} // namespace Tandor
