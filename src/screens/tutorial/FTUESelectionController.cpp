/*
 * Shows the tutorial's progress on three buttons and sends the player to the race or the outro.
 * Before the screen comes in, the controller advances the session, then hands its index and flags
 * to the view, which applies the fixed button states and starts at most one animation as a task.
 * ActiveSequence is shared by both classes: the view holds the task there until its last step, and
 * the controller waits for it to empty before leaving for the outro. Clicks are listened for only
 * between the end of the transition in and the start of the transition out.
 */
#include "screens/tutorial/FTUESelectionController.h"

#include "framework/ui/PlayablesController.h"
#include "gamedata/menu/MenuState.h"
#include "race/RaceConfig.h"
#include "race/hub/RaceComponents.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/race/RaceScreenData.h"
#include "screens/tutorial/FTUERules.h"
#include "screens/tutorial/TrackCutscene.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {

using FTUERules::ButtonState;

namespace {

const char* StateName(ButtonState state) {
    switch (state) {
    case ButtonState::Locked:
        return FTUESelectionView::LockedButtonState;
    case ButtonState::Complete:
        return FTUESelectionView::CompleteButtonState;
    case ButtonState::Default:
        break;
    }
    return FTUESelectionView::DefaultButtonState;
}

// A missing button is skipped, so a layout can be applied to a view that lacks some of them.
void Set(PlayablesButton* button, const char* state, bool enabled) {
    if (!button) return;
    button->SetActiveState(state);
    button->SetInteractable(enabled);
}

// Does nothing without a button or its clips. ButtonAnimationDone counts the same case as
// finished, so a sequence moves on instead of hanging.
void PlayOn(PlayablesButton* button, const char* clip) {
    if (Vantle::PlayablesController* clips = button ? button->PlayablesController() : nullptr)
        clips->Play(clip);
}

} // namespace

// An index outside 0 to 2 gives nullptr, which covers the -1 a layout uses for "no button".
PlayablesButton* FTUESelectionView::Button(int index) const {
    const Engine::Handle<PlayablesButton>* buttons[] = {&OptionOneButton, &OptionTwoButton,
                                                        &OptionThreeButton};
    return index >= 0 && index < 3 ? buttons[index]->TryGet() : nullptr;
}

Engine::detail::WaitAwaiter FTUESelectionView::ViewAnimationDone() {
    // A view without playables counts as finished, otherwise the sequences would wait forever.
    return Engine::WaitUntil([this] { return !Playables() || Playables()->IsFinished(); });
}

Engine::detail::WaitAwaiter FTUESelectionView::ButtonAnimationDone(PlayablesButton* button) {
    // The wait spans many frames, so it holds a handle and looks the button up each time; a button
    // that is gone ends the wait.
    Engine::Handle<PlayablesButton> handle(button);
    return Engine::WaitUntil([handle] {
        PlayablesButton* b = handle.TryGet();
        return !b || !b->PlayablesController() || b->PlayablesController()->IsFinished();
    });
}

void FTUESelectionView::Setup(int index, bool completed, bool seenGameIntro) {
    FTUERules::SelectionLayout layout = FTUERules::SelectionFor(index, completed, seenGameIntro);
    // Buttons without a state in the layout are left to the sequence started below. Locked buttons
    // are made interactable too; it is StartEvent that turns their clicks away.
    for (int i = 0; i < FTUERules::EventCount; ++i)
        if (layout.States[size_t(i)]) Set(Button(i), StateName(*layout.States[size_t(i)]), true);
    switch (layout.Animation) {
    case FTUERules::Sequence::IntroductionUnlock:
        ActiveSequence = StartTask(IntroductionUnlockSequence(Button(layout.UnlockButton)));
        break;
    case FTUERules::Sequence::Unlock:
        ActiveSequence =
            StartTask(UnlockSequence(Button(layout.CompleteButton), Button(layout.UnlockButton)));
        break;
    case FTUERules::Sequence::FinalCompletion:
        ActiveSequence = StartTask(FinalCompletionSequence(Button(layout.CompleteButton)));
        break;
    case FTUERules::Sequence::None:
        break;
    }
}

Engine::Task FTUESelectionView::IntroductionUnlockSequence(PlayablesButton* unlock) {
    // Waiting a frame also means the reset at the end can't run before Setup has stored the task
    // in ActiveSequence.
    co_await Engine::NextFrame();
    // Shown locked and unclickable first, so that the opening clip starts from the right look once
    // the view's own animation is over.
    Set(unlock, LockedButtonState, false);
    co_await ViewAnimationDone();
    co_await Engine::WaitRealSeconds(_animationDelay);
    PlayOn(unlock, TransitionAnimationLockedToDefault);
    co_await ButtonAnimationDone(unlock);
    Set(unlock, DefaultButtonState, true);
    ActiveSequence.reset();
}

// Runs the two clips one after the other: the passed event turns complete, a pause follows, then
// the next event opens.
Engine::Task FTUESelectionView::UnlockSequence(PlayablesButton* complete, PlayablesButton* unlock) {
    co_await Engine::NextFrame();
    Set(complete, DefaultButtonState, false);
    Set(unlock, LockedButtonState, false);
    co_await ViewAnimationDone();
    co_await Engine::WaitRealSeconds(_animationDelay);
    PlayOn(complete, TransitionAnimationDefaultToComplete);
    co_await ButtonAnimationDone(complete);
    co_await Engine::WaitRealSeconds(_animationDelay);
    PlayOn(unlock, TransitionAnimationLockedToDefault);
    co_await ButtonAnimationDone(unlock);
    // Both buttons become clickable together, after the second clip, so the new event can't be
    // started halfway through.
    Set(complete, CompleteButtonState, true);
    Set(unlock, DefaultButtonState, true);
    ActiveSequence.reset();
}

// Plays when the index has reached 3. No button is left to open, so only the third one changes.
Engine::Task FTUESelectionView::FinalCompletionSequence(PlayablesButton* complete) {
    co_await Engine::NextFrame();
    Set(complete, DefaultButtonState, false);
    co_await ViewAnimationDone();
    co_await Engine::WaitRealSeconds(_animationDelay);
    PlayOn(complete, TransitionAnimationDefaultToComplete);
    co_await ButtonAnimationDone(complete);
    co_await Engine::WaitRealSeconds(_animationDelay);
    Set(complete, CompleteButtonState, true);
    // Emptying the handle is what allows OnUpdate to go on to the outro.
    ActiveSequence.reset();
}

void FTUESelectionView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    (void)needs;
}

void FTUESelectionView::Describe(Engine::FieldTable<FTUESelectionView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("OptionOneButton", &FTUESelectionView::OptionOneButton);
    fields.Add("OptionTwoButton", &FTUESelectionView::OptionTwoButton);
    fields.Add("OptionThreeButton", &FTUESelectionView::OptionThreeButton);
    fields.Add("_animationDelay", &FTUESelectionView::_animationDelay);
}

void FTUESelectionController::OnBeforeTransitionIn() {
    MenuData data = MenuData::Find(Application());
    FTUESelectionView* view = TypedView();
    if (!data.Menu || !view) {
        Engine::Log::Error("The tutorial's event selection opened without a menu state.");
        return;
    }
    // Has to come before Setup, which needs the index after the move. It also makes the session
    // when there is none, so the dereference below is valid. Saving is needed only when the index
    // changed.
    if (FTUERules::EnterSelection(*data.Menu)) data.SaveMenuState();
    MenuState::FTUERaceSession& session = *data.Menu->ActiveFTUESession;
    // The index passes 2 only when the third event has been passed.
    mHasCompletedFinalEvent = session.CurrentEventIndex > 2;
    view->Setup(session.CurrentEventIndex, session.CompletedLastEvent, session.SeenGameIntro);
    // Set after Setup has read it; set earlier, the introduction animation would never play.
    session.SeenGameIntro = true;
    mRaceComponents = RaceScreenData::From(Application()).Race;
    ShowTrackCutscene(mRaceComponents.TryGet());
    MenuStrings::LocaliseView(view);
}

void FTUESelectionController::OnTransitionInComplete() {
    FTUESelectionView* view = TypedView();
    if (!view) return;
    mButtons.Listen(view->OptionOneButton, [this] { OnStartEventOne(); });
    mButtons.Listen(view->OptionTwoButton, [this] { OnStartEventTwo(); });
    mButtons.Listen(view->OptionThreeButton, [this] { OnStartEventThree(); });
}

void FTUESelectionController::OnBeforeTransitionOut() {
    mButtons.Clear();
}

void FTUESelectionController::StartEvent(int gridIndex) {
    MenuState* menu = MenuData::Find(Application()).Menu;
    // This check keeps locked and completed events from starting: at index 1 only a grid index of
    // 1 gets through.
    if (!menu || !menu->ActiveFTUESession || gridIndex != menu->ActiveFTUESession->CurrentEventIndex) return;
    RaceComponents* race = mRaceComponents.TryGet();
    // The event index doubles as the start grid offset, and it must be written before the
    // transition to the race begins.
    if (RaceConfig* config = race ? race->RaceConfig() : nullptr) config->StartGridOffset = gridIndex;
    Transition(_raceTransition);
}

void FTUESelectionController::OnUpdate() {
    FTUESelectionView* view = TypedView();
    // Leaves without a click, but not before the completion animation has ended and the view is
    // interactable.
    if (mHasCompletedFinalEvent && view && view->Interactable() && !view->ActiveSequence)
        Transition(_outroTransition);
}

void FTUESelectionController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // Lists both ways out of this screen, the race and the outro.
    DeclareScreen(*this, needs, {&_raceTransition, &_outroTransition});
}

void FTUESelectionController::Describe(Engine::FieldTable<FTUESelectionController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<FTUESelectionView>>();
    fields.Add("_raceTransition", &FTUESelectionController::_raceTransition);
    fields.Add("_outroTransition", &FTUESelectionController::_outroTransition);
}

} // namespace Tandor
