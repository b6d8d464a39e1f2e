/*
 * Waits for a press and then runs a transition, checking on each update that the view can be used
 * and its clips have ended. FTUEIntroductionController puts more steps in front of that check: it
 * shows the track cutscene, lets the clips end, counts down a delay and plays a further clip.
 */
#include "screens/tutorial/ClickToContinueController.h"

#include "engine/scene/Time.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"
#include "screens/tutorial/TrackCutscene.h"
#include "screens/tutorial/TutorialInput.h"

namespace Tandor {

void ClickToContinueController::OnBeforeTransitionIn() {
    MenuStrings::LocaliseView(View());
}

// A screen without a view or without clips counts as settled, so a page with no animation does not
// wait for one.
bool ClickToContinueController::ViewSettled() const {
    Vantle::UIAnimatedView* view = TypedView();
    Vantle::PlayablesController* clips = view ? view->Playables() : nullptr;
    return !clips || clips->IsFinished();
}

void ClickToContinueController::OnUpdate() {
    Vantle::UIAnimatedView* view = TypedView();
    // The press is read for this frame alone: one made while a clip still plays is not kept for
    // later.
    if (view && view->Interactable() && ViewSettled() && AnyPressThisFrame()) Transition(_transition);
}

void ClickToContinueController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    DeclareScreen(*this, needs, {&_transition});
}

void ClickToContinueController::Describe(Engine::FieldTable<ClickToContinueController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<Vantle::UIAnimatedView>>();
    fields.Add("_transition", &ClickToContinueController::_transition);
}

void FTUEIntroductionController::OnBeforeTransitionIn() {
    ShowTrackCutscene(RaceScreenData::From(Application()).Race);
    // Filled again at each showing, since OnUpdate uses the value up.
    mRemainingDelay = _continueDelay;
    ClickToContinueController::OnBeforeTransitionIn();
}

void FTUEIntroductionController::OnUpdate() {
    if (!ViewSettled()) return;
    if (mRemainingDelay > 0) {
        mRemainingDelay -= Engine::Time::DeltaTime();
        // Reached once, on the frame that uses up the delay: 0.5 s at 0.2 s a frame leaves 0.3,
        // 0.1 and then -0.1, which starts the clip. A delay of zero or less skips this block, clip
        // included.
        if (mRemainingDelay <= 0)
            if (Vantle::UIAnimatedView* view = TypedView(); view && view->Playables())
                view->Playables()->Play(ContinueAnimation);
        return;
    }
    ClickToContinueController::OnUpdate();
}

void FTUEIntroductionController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    ClickToContinueController::DeclareContentNeeds(needs);
}

void FTUEIntroductionController::Describe(Engine::FieldTable<FTUEIntroductionController>& fields) {
    fields.Base<ClickToContinueController>();
    fields.Add("_continueDelay", &FTUEIntroductionController::_continueDelay);
}

} // namespace Tandor
