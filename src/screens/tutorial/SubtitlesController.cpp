/*
 * Steps mSequenceIndex through Lines(), which is the opener's list when one was lent and the
 * content's own otherwise. Setting a string id and showing its text are separate steps: OnUpdate
 * sets the id and starts the "Next" clip, and the clip's "Update" marker has the view localised.
 * Lent strings must be set before OnBeforeTransitionIn and are dropped in OnTransitionOutComplete,
 * so they serve one showing.
 */
#include "screens/tutorial/SubtitlesController.h"

#include "engine/platform/Input.h"

#include "engine/ui/UIInputModule.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/PlayablesMarkers.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/tutorial/TutorialInput.h"
#include "screens/widgets/LocalisedText.h"
#include <algorithm>

#include <algorithm>

namespace Tandor {

bool AnyPressThisFrame() {
    // The program's own input unless a test has put another in its place.
    const Engine::Input& input = Engine::UISystem::Main().Input().Device();
    // Only a touch that began this frame counts, so a finger held down does not step again on the
    // next one.
    return input.AnyKeyDown() ||
           std::any_of(input.Touches().begin(), input.Touches().end(),
                       [](const Engine::Touch& t) { return t.Phase == Engine::TouchPhase::Began; });
}

void SubtitlesView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(NextAnimation);
}

void SubtitlesView::Describe(Engine::FieldTable<SubtitlesView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("_headerText", &SubtitlesView::_headerText);
    fields.Add("_subtitleText", &SubtitlesView::_subtitleText);
}

void SubtitlesController::OnBeforeTransitionIn() {
    mSequenceIndex = 0;
    // An empty list counts as none given; left in place, it would make Lines() return it instead
    // of the defaults.
    if (StringIds && StringIds->empty()) StringIds.reset();
    if (HeaderStringId.empty()) HeaderStringId = _headerStringId;
    SubtitlesView* view = TypedView();
    if (!view) return;
    if (!Lines().empty()) {
        if (view->_subtitleText) view->_subtitleText->SetStringId(Lines().front());
        if (view->_headerText) view->_headerText->SetStringId(HeaderStringId);
    }
    if (Vantle::PlayablesController* clips = view->Playables())
        clips->AddListener<Vantle::TimelineEventMarker>(this,
                                                        [this](const Vantle::TimelineEventMarker& marker) {
                                                            // A new line shows only when the clip says so.
                                                            if (marker.Name == UpdateStringsAnimationEvent)
                                                                MenuStrings::LocaliseView(TypedView());
                                                        });
    MenuStrings::LocaliseView(view);
}

void SubtitlesController::OnUpdate() {
    SubtitlesView* view = TypedView();
    if (!view || !AnyPressThisFrame()) return;
    // A press during a running clip is dropped, not kept for later.
    if (Vantle::PlayablesController* clips = view->Playables(); clips && !clips->IsFinished()) return;
    ++mSequenceIndex;
    // With three lines, two presses show indices 1 and 2, and the third makes the index 3, which
    // leaves the screen. With no lines the first press leaves.
    if (mSequenceIndex >= int(Lines().size())) {
        Transition(_transition);
        return;
    }
    if (view->_subtitleText) view->_subtitleText->SetStringId(Lines()[size_t(mSequenceIndex)]);
    // Without the clip no marker would come, so the new line is localised at once.
    if (Vantle::PlayablesController* clips = view->Playables();
        clips && clips->HasPlayable(SubtitlesView::NextAnimation))
        clips->Play(SubtitlesView::NextAnimation);
    else
        MenuStrings::LocaliseView(view);
}

void SubtitlesController::OnBeforeTransitionOut() {
    // The listener is added on each showing, so it comes off on each exit.
    if (SubtitlesView* view = TypedView())
        if (Vantle::PlayablesController* clips = view->Playables())
            clips->RemoveListener<Vantle::TimelineEventMarker>(this);
}

void SubtitlesController::OnTransitionOutComplete() {
    // Cleared only once the screen has gone, so Lines() does not switch to the defaults while it
    // is leaving.
    StringIds.reset();
    HeaderStringId.clear();
}

void SubtitlesController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    // Only the defaults are declared here; lent strings are left to the opener, as
    // PagedTutorialController does with its own.
    for (const std::string& id : _sequenceStringIds)
        needs.String(id);
    if (!_headerStringId.empty()) needs.String(_headerStringId);
    if (_transition.ToController) needs.Transition(_transition.ToController.Get().Name);
}

void SubtitlesController::Describe(Engine::FieldTable<SubtitlesController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<SubtitlesView>>();
    fields.Add("_headerStringId", &SubtitlesController::_headerStringId);
    fields.Add("_sequenceStringIds", &SubtitlesController::_sequenceStringIds);
    fields.Add("_transition", &SubtitlesController::_transition);
}

} // namespace Tandor
