/// After a tutorial test race: passed or failed, why a timed run failed, the event's closing
/// lines, then back to the event selection after a pass or a retry of the training or the test
/// after a fail.
#pragma once

#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "screens/race/ButtonListeners.h"
#include "screens/tutorial/SubtitlesController.h"

namespace Engine {
class RectTransform;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;

// Holds the widgets and switches them between the two outcomes; it makes no decisions and leaves
// the button callbacks to the controller.
class FTUEPostRaceView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    static constexpr const char* SuccessAnimation = "State_Passed";
    static constexpr const char* FailedAnimation = "State_Failed";

    // Both are active only after a failed run.
    Engine::Handle<Engine::Button> RetryTraining, RetryTesting;
    Engine::Handle<Vantle::PlayablesController> _flagPlayablesController;
    Engine::Handle<Engine::RectTransform> _failurePanel, _successPanel;
    // Filled by the controller, and hidden unless the third event was failed.
    Engine::Handle<LocalisedText> FailReasonLabel;

    void Show(bool passed);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<FTUEPostRaceView>& fields);
};

// Reads the outcome from the active tutorial session each time it is shown, and does nothing on
// the way in without one.
class FTUEPostRaceController : public Vantle::UIViewControllerOf<FTUEPostRaceView>,
                               public Vantle::IContentNeeds {
public:
    // The header and lines copied into the subtitles controller before it is shown; the header may
    // be empty.
    struct EventDialogue {
        std::string HeaderStringId;
        std::vector<std::string> StringIds;
        static void Describe(Engine::FieldTable<EventDialogue>& fields);
    };

    using Vantle::UIViewControllerOf<FTUEPostRaceView>::UIViewControllerOf;

    // Its FocusTag also identifies the dialogue when focus returns, which is how a pass moves on.
    SubtitlesTransition _ftueDialogueTransition;
    Vantle::UITransitionProperties _retryTrainingTransition;
    Vantle::UITransitionProperties _retryTestingTransition;
    Vantle::UITransitionProperties _successTransition;
    // Indexed by the session's CurrentEventIndex, as is the failed list; keep the two the same
    // length.
    std::vector<EventDialogue> _successDialogue; ///< One per event.
    std::vector<EventDialogue> _failedDialogue;  ///< One per event.
    // Takes one parameter, the number of seconds missed.
    std::string FailReasonTimeStringId = "FTUE_TEST_FAIL_TIME";
    std::string EmptyStringId = "EMPTY";
    // Set on the way in and kept while the screen is up, so later steps do not consult the session
    // for the outcome.
    bool mCompletedEvent = false;

    void OnRetryTraining();
    void OnRetryTesting();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<FTUEPostRaceController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnUpdate() override;
    void OnFocusRegained(const std::string& focusTag) override;

private:
    void RunEventDialogue();
    void Success();
    void SendRaceSummary(int eventIndex);
    // Filled when the transition in completes and cleared before the transition out.
    ButtonListeners mButtons;
    // Set by the press that opens the success dialogue, and cleared on each new showing.
    bool mSuccessDialogueStarted = false;
};

} // namespace Tandor
