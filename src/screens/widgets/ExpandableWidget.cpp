/*
 * Switches a part of a view between open and closed. A click on the button reaches ToggleExpand,
 * while Setup forces the closed state. mIsExpanded is the record of that state and changes even
 * when there is no clip player.
 */
#include "screens/widgets/ExpandableWidget.h"

#include "engine/ui/widgets/Button.h"
#include "framework/ui/PlayablesController.h"

namespace Tandor {

void ExpandableWidget::Start() {
    if (_expandButton) _expandButton->Clicked.Add(*this, &ExpandableWidget::ToggleExpand);
}

void ExpandableWidget::Setup() {
    if (_playablesController && _playablesController->TryPlay(CollapseAnimationState))
        _playablesController->Stop();
    mIsExpanded = false;
}

void ExpandableWidget::ToggleExpand() {
    // The clip is picked from the state before the flip, so mIsExpanded must change last: false
    // here plays the expanding clip.
    if (_playablesController)
        _playablesController->Play(mIsExpanded ? CollapseTransitionAnimation : ExpandTransitionAnimation);
    mIsExpanded = !mIsExpanded;
}

void ExpandableWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(CollapseAnimationState, "PlayablesController")
        .Clip(ExpandTransitionAnimation, "PlayablesController")
        .Clip(CollapseTransitionAnimation, "PlayablesController");
}

void ExpandableWidget::Describe(Engine::FieldTable<ExpandableWidget>& fields) {
    fields.Add("ExpandButton", &ExpandableWidget::_expandButton);
    fields.Add("PlayablesController", &ExpandableWidget::_playablesController);
}

} // namespace Tandor
