/*
 * Shows the outcome of the last test race and steers what follows from it. OnBeforeTransitionIn
 * copies the session's result into mCompletedEvent, which the later steps rely on. A failed run
 * opens its dialogue at once and then leaves the player with the retry buttons. A passed run waits
 * for a press, opens its dialogue, and when focus comes back sends a race summary, clears the
 * timings and leaves.
 */
#include "screens/tutorial/FTUEPostRaceController.h"

#include "backend/PlayFabAPIRequestWrapper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/application/IApplication.h"
#include "framework/ui/PlayablesController.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "race/hub/RaceComponents.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"
#include "screens/tutorial/FTUERules.h"
#include "screens/tutorial/TutorialInput.h"
#include "screens/widgets/LocalisedText.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Tandor {

namespace {

// The JSON is already serialised here, so every attempt sends the same text.
struct SummaryRequest {
    std::string Body;
};
// An empty result type: the wrapper needs one, but the event call reports success without data.
struct Sent {};
using SummaryWrapper = Vantle::PlayFab::PlayFabAPIRequestWrapper<SummaryRequest, Sent>;

// Takes the shared pointer by value so that the coroutine itself keeps the wrapper alive until Run
// ends, after the caller has let go of it.
Engine::Task Send(std::shared_ptr<SummaryWrapper> wrapper) {
    co_await wrapper->Run(3, 2.0f, 2.0f);
}

// Null when there is no menu state or no tutorial session under way; callers must check.
MenuState::FTUERaceSession* SessionOf(Vantle::IApplication* application) {
    MenuState* menu = RaceScreenData::From(application).Menu;
    return menu && menu->ActiveFTUESession ? &*menu->ActiveFTUESession : nullptr;
}

} // namespace

// Sets both panels and both buttons every time, so nothing is left over from an earlier result
// when the view is shown again.
void FTUEPostRaceView::Show(bool passed) {
    if (Vantle::PlayablesController* flag = _flagPlayablesController.TryGet())
        flag->Play(passed ? SuccessAnimation : FailedAnimation);
    if (_successPanel) _successPanel->GetSceneObject().SetActive(passed);
    if (_failurePanel) _failurePanel->GetSceneObject().SetActive(!passed);
    // Only a failed run can be retried.
    for (const Engine::Handle<Engine::Button>* button : {&RetryTraining, &RetryTesting})
        if (*button) (*button)->GetSceneObject().SetActive(!passed);
}

void FTUEPostRaceView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(SuccessAnimation, "_flagPlayablesController")
        .Clip(FailedAnimation, "_flagPlayablesController");
}

void FTUEPostRaceView::Describe(Engine::FieldTable<FTUEPostRaceView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("RetryTraining", &FTUEPostRaceView::RetryTraining);
    fields.Add("RetryTesting", &FTUEPostRaceView::RetryTesting);
    fields.Add("_flagPlayablesController", &FTUEPostRaceView::_flagPlayablesController);
    fields.Add("_failurePanel", &FTUEPostRaceView::_failurePanel);
    fields.Add("_successPanel", &FTUEPostRaceView::_successPanel);
    fields.Add("FailReasonLabel", &FTUEPostRaceView::FailReasonLabel);
}

void FTUEPostRaceController::EventDialogue::Describe(Engine::FieldTable<EventDialogue>& fields) {
    fields.Add("HeaderStringId", &EventDialogue::HeaderStringId);
    fields.Add("StringIds", &EventDialogue::StringIds);
}

// The result must be stored before RunEventDialogue, which picks its list by it. Without a session
// or view, the method stops before touching the result or the panels.
void FTUEPostRaceController::OnBeforeTransitionIn() {
    mSuccessDialogueStarted = false;
    const MenuState::FTUERaceSession* session = SessionOf(Application());
    FTUEPostRaceView* view = TypedView();
    if (!session || !view) return;
    mCompletedEvent = session->CompletedLastEvent;
    view->Show(mCompletedEvent);
    if (!mCompletedEvent) {
        if (LocalisedText* reason = view->FailReasonLabel.TryGet()) {
            // Index 2, the third event, is the one with a target time, so only it has missed
            // seconds to report.
            if (session->CurrentEventIndex == 2) {
                reason->SetStringId(FailReasonTimeStringId);
                reason->SetParameters({float(FTUERules::MissedSeconds(session->LastFinishTimeDelta))});
            } else {
                reason->SetStringId(EmptyStringId);
            }
            // The empty reason is an empty line: a table holds no text for it, which the label
            // would show as a missing one.
            reason->GetSceneObject().SetActive(session->CurrentEventIndex == 2);
        }
        RunEventDialogue();
    }
    MenuStrings::LocaliseView(view);
}

// A negative event index is treated as 0. The index must fit both lists, even though one is used:
// with three success entries and two failed ones, index 2 opens no dialogue for either outcome.
void FTUEPostRaceController::RunEventDialogue() {
    const MenuState::FTUERaceSession* session = SessionOf(Application());
    if (!session) return;
    size_t index = size_t(std::max(session->CurrentEventIndex, 0));
    if (index >= _successDialogue.size() || index >= _failedDialogue.size()) return;
    const EventDialogue& dialogue = mCompletedEvent ? _successDialogue[index] : _failedDialogue[index];
    // One dialogue controller serves every event and outcome, so its header and lines are replaced
    // before the transition to it starts.
    if (SubtitlesController* target = _ftueDialogueTransition.TypedToController.TryGet()) {
        target->HeaderStringId = dialogue.HeaderStringId;
        target->StringIds = dialogue.StringIds;
    }
    Transition(_ftueDialogueTransition);
}

// Listening starts only once the view is fully in, so a retry cannot be triggered during the
// entrance. OnBeforeTransitionOut drops the listeners, whose callbacks hold this controller.
void FTUEPostRaceController::OnTransitionInComplete() {
    FTUEPostRaceView* view = TypedView();
    if (!view) return;
    mButtons.Listen(view->RetryTraining, [this] { OnRetryTraining(); });
    mButtons.Listen(view->RetryTesting, [this] { OnRetryTesting(); });
}

void FTUEPostRaceController::OnBeforeTransitionOut() {
    mButtons.Clear();
}

// Handles passed runs only. A press while the view's animation is still playing is dropped, not
// remembered, so the player must press again. The flag keeps further presses from opening the
// dialogue twice.
void FTUEPostRaceController::OnUpdate() {
    if (!mCompletedEvent || mSuccessDialogueStarted || !AnyPressThisFrame()) return;
    FTUEPostRaceView* view = TypedView();
    if (view && view->Playables() && !view->Playables()->IsFinished()) return;
    mSuccessDialogueStarted = true;
    RunEventDialogue();
}

// The failed dialogue comes back with the same tag, so the result is checked too; after a fail the
// card simply stays up for a retry.
void FTUEPostRaceController::OnFocusRegained(const std::string& focusTag) {
    if (mCompletedEvent && focusTag == _ftueDialogueTransition.FocusTag) Success();
}

// The summary has to be built before the reset, since it writes the timings into its body.
void FTUEPostRaceController::Success() {
    const MenuState::FTUERaceSession* session = SessionOf(Application());
    SendRaceSummary(session ? session->CurrentEventIndex : 0);
    if (RaceComponents* race = RaceScreenData::From(Application()).Race) race->RaceTimings().Reset();
    Transition(_successTransition);
}

void FTUEPostRaceController::SendRaceSummary(int eventIndex) {
    Vantle::IApplication* application = Application();
    if (!application) return;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["Track"] = "FTUE-" + std::to_string(eventIndex);
    // A cast of a null pointer gives null, so a missing object and one of another type both end up
    // as tier -1.
    auto* settings = dynamic_cast<PerformanceSettings*>(application->GetObject("PerformanceSettings"));
    body["CurrentPerformanceTier"] = settings ? settings->CurrentTierIndex() : -1;
    body["AutoPerformanceTier"] = PerformanceSettings::DeviceGraphicsTier;
    RaceComponents* race = RaceScreenData::From(application).Race;
    body["RaceTimings"] = race ? race->RaceTimings().ToString() : std::string();
    // The request lambda captures nothing from this controller and the body is complete by now, so
    // the task can outlive the screen. An event index of 1 is sent as track "FTUE-1".
    auto wrapper = std::make_shared<SummaryWrapper>(
        [](const SummaryRequest& r, const SummaryWrapper::SuccessCallback& onSuccess,
           const SummaryWrapper::FailureCallback& onFailure) {
            Vantle::PlayFab::PlayFabClient::Instance().WritePlayerEvent(
                "player_race_summary", r.Body, [onSuccess] { onSuccess(Sent{}); }, onFailure);
        },
        SummaryRequest{body.dump()});
    // Nothing waits on it: its retries and failures stay inside the wrapper.
    application->StartTask(Send(std::move(wrapper)));
}

// Clearing the flag makes the event's introduction count as unseen again. The range check guards
// the array index; outside 0 to 2 the flag is left alone but the transition still runs.
void FTUEPostRaceController::OnRetryTraining() {
    if (MenuState::FTUERaceSession* session = SessionOf(Application()))
        if (session->CurrentEventIndex >= 0 && session->CurrentEventIndex < 3)
            session->SeenEventIntro[size_t(session->CurrentEventIndex)] = false;
    Transition(_retryTrainingTransition);
}

// Leaves SeenEventIntro untouched, unlike a training retry.
void FTUEPostRaceController::OnRetryTesting() {
    Transition(_retryTestingTransition);
}

void FTUEPostRaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    DeclareScreen(
        *this, needs,
        {&_ftueDialogueTransition, &_retryTrainingTransition, &_retryTestingTransition, &_successTransition},
        {&FailReasonTimeStringId, &EmptyStringId});
    // These ids are known only from the dialogue lists, so each is declared by hand for both
    // outcomes. A dialogue may have no header, and an empty id is not declared.
    for (const auto* list : {&_successDialogue, &_failedDialogue})
        for (const EventDialogue& dialogue : *list) {
            if (!dialogue.HeaderStringId.empty()) needs.String(dialogue.HeaderStringId);
            for (const std::string& id : dialogue.StringIds)
                needs.String(id);
        }
}

// The two reason string ids are not registered, so they keep their in-class defaults unless code
// changes them.
void FTUEPostRaceController::Describe(Engine::FieldTable<FTUEPostRaceController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<FTUEPostRaceView>>();
    fields.Add("_ftueDialogueTransition", &FTUEPostRaceController::_ftueDialogueTransition);
    fields.Add("_retryTrainingTransition", &FTUEPostRaceController::_retryTrainingTransition);
    fields.Add("_retryTestingTransition", &FTUEPostRaceController::_retryTestingTransition);
    fields.Add("_successTransition", &FTUEPostRaceController::_successTransition);
    fields.Add("_successDialogue", &FTUEPostRaceController::_successDialogue);
    fields.Add("_failedDialogue", &FTUEPostRaceController::_failedDialogue);
}

} // namespace Tandor
