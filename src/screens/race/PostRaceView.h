/// The post-race view: the time line with this run, the ticket timer and the driver-level strip,
/// and the sequences that end a session: the tally of the session's best along the line, then the
/// cash-out of the earned experience into the driver level.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "screens/race/DriverWidget.h"
#include "screens/race/RaceEntryWidget.h"

#include <map>
#include <span>
#include <string>

namespace Engine {
class Button;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class CounterText;
class LocalisedText;
class ProgressionLineWidget;

// The owner calls Setup first, then BeginTallyResults, then BeginCashout. Handles may be unset: a
// missing part loses its effect, but the sequences still run to their end.
class PostRaceView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    // These names select the clip and, compared as text in Play, the buttons that go with it. A
    // new state that should show buttons must be added there too.
    static constexpr const char* StateRun_AnimationName = "State_Run";
    static constexpr const char* StateFinished_AnimationName = "State_Finished";
    static constexpr const char* StateTally_AnimationName = "State_Tally";
    static constexpr const char* TransitionRunToFinished_AnimationName = "Transition_RunToFinished";
    static constexpr const char* TransitionFinishedToTally_AnimationName = "Transition_FinishedToTally";
    static constexpr const char* TransitionTallyToCashout_AnimationName = "Transition_TallyToCashout";
    static constexpr const char* TransitionCashoutToExit_AnimationName = "Transition_CashoutToExit";
    static constexpr const char* TransitionTallyToExit_AnimationName = "Transition_TallyToExit";

    // Comes on when the tally ends without points or when the cash-out is over.
    Engine::Handle<Engine::Button> ExitButton;
    // Offered only after a tally that earned points.
    Engine::Handle<Engine::Button> CashOutButton;
    // Present from the end of the run until the tally gives way to its closing clip.
    Engine::Handle<Engine::Button> ContinueButton;
    // Shares one flag with RetireButton, so the two appear and vanish together.
    Engine::Handle<Engine::Button> RaceButton;
    Engine::Handle<Engine::Button> RetireButton;
    Engine::Handle<Vantle::PlayablesController> _contentStatePlayable;
    Engine::Handle<RaceEntryWidget> _raceEntryWidget;
    Engine::Handle<LocalisedText> _trackNameText;
    Engine::Handle<ProgressionLineWidget> _progressionLineWidget;
    Engine::Handle<Tandor::DriverWidget> _driverWidget;
    // Handed to the line widget during the tally; what it shows afterwards is the amount the
    // cash-out counts down.
    Engine::Handle<CounterText> _pointsCounter;
    float _tallyToCashoutSequenceDelay = 1.5f; ///< Seconds.
    float _cashOutStartDelay = 0.5f;           ///< Seconds.
    float _cashOutPointsThreshold = 500;       ///< Points at which the count takes its longest.
    // While both bounds are equal, the count takes the same time whatever the points; the
    // threshold matters once they differ.
    float _cashOutCountDurationMin = 1;        ///< Seconds.
    float _cashOutCountDurationMax = 1;        ///< Seconds.
    float _cashOutPostCountDelay = 1.5f;       ///< Seconds.

    // Null when no widget is set, so callers must check.
    Tandor::DriverWidget* DriverWidget() const { return _driverWidget.TryGet(); }

    // An active ticket opens the view with Race and Retire, an inactive one with Continue.
    void Setup(const std::map<int, DriverTierReward>& rewards, const std::string& trackName, int driverLevel,
               int driverPoints, int pointsToNextLevel, int pointsPerLevel, const RaceEntryTicket* raceEntry,
               bool ticketActive);
    void SetupProgressionElements(int sessionStartPersonalBest, int sessionPersonalBest,
                                  int previousPersonalBest, int personalBestTime, int currentRunTime,
                                  bool wasPBRun, int worldRecordTime, const std::string& worldRecordName,
                                  int qualifyingTime, std::span<const int> medalTimes,
                                  std::span<const int> medalPoints);
    void SkipProgression();
    void OnGainFocus();
    void SetInactiveState();
    void HoldTally();
    // A session best of 0 or less means that no time was set. Calling this during a running tally
    // skips it.
    void BeginTallyResults(int sessionStartPersonalBest, int sessionBestTime, int pointsTotalEarned);
    void SkipTally();
    bool IsTallying() const { return mTallyCoroutine.IsRunning(); }
    bool IsCashingOut() const { return mCashoutCoroutine.IsRunning(); }
    void BeginCashout(int sessionBestTime, int driverLevel, int driverPoints, int pointsToNextLevel);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<PostRaceView>& fields);

private:
    void Play(const char* clip);
    // A button whose flag is false is deactivated as well as made non-interactable.
    void SetButtons(bool run, bool finished, bool cashOut, bool exit);
    bool ClipFinished() const;
    Engine::Task Tally(int sessionStart, int sessionBest, int points);
    Engine::Task Cashout(int sessionBest, int level, int points, int toNext);

    // Setup empties both handles, after which IsTallying and IsCashingOut report false.
    Engine::TaskHandle mTallyCoroutine;
    Engine::TaskHandle mCashoutCoroutine;
    // Once set, it holds until the next Setup, so an early skip shortens the later waits too.
    bool mSkipTally = false;
};

} // namespace Tandor
