/*
 * Keeps an index into a list of texts and moves it by steps, either joining the ends or switching
 * off the button that would pass them. A button press moves the index at once and starts a clip;
 * the label follows when the clip's marker reaches ShowCurrent. Setup and CycleToIndex set the
 * index themselves and call Cycle with a step of 0, so limits and button states are handled in one
 * place.
 */
#include "screens/widgets/OptionsWidget.h"

#include "framework/ui/PlayablesController.h"
#include "framework/ui/PlayablesMarkers.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

#include <algorithm>

namespace Tandor {

void OptionsWidget::OnEnable() {
    if (_previousButton) _previousButton->Clicked.Add(*this, &OptionsWidget::CycleBackward);
    if (_nextButton) _nextButton->Clicked.Add(*this, &OptionsWidget::CycleForward);
    if (_playablesController)
        _playablesController->AddListener<Vantle::TimelineEventMarker>(
            this, [this](const Vantle::TimelineEventMarker& m) { OnTimelineEvent(m); });
}

void OptionsWidget::OnDisable() {
    if (_previousButton) _previousButton->Clicked.Remove(*this, &OptionsWidget::CycleBackward);
    if (_nextButton) _nextButton->Clicked.Remove(*this, &OptionsWidget::CycleForward);
    if (_playablesController) _playablesController->RemoveListener<Vantle::TimelineEventMarker>(this);
}

void OptionsWidget::Setup(std::vector<std::string> options, int initialIndex) {
    mOptions = std::move(options);
    mIndex = initialIndex;
    Cycle(0);
}

void OptionsWidget::ShowCurrent() {
    if (_label && mIndex >= 0 && size_t(mIndex) < mOptions.size())
        _label->SetLocalisedText(mOptions[size_t(mIndex)]);
}

void OptionsWidget::Cycle(int direction) {
    // The label keeps the old text until the clip reaches its update event.
    ShowCurrent();
    int count = int(mOptions.size());
    // An empty list keeps its index and buttons as they are; the clamp below would otherwise get
    // an upper bound of -1.
    if (count == 0) return;
    mIndex += direction;
    if (_allowWrapAround) {
        // With 3 options, a step back from 0 gives -1 and lands on 2; a step on from 2 gives 3 and
        // lands on 0.
        if (mIndex < 0) mIndex = count - 1;
        if (mIndex > count - 1) mIndex = 0;
    } else {
        mIndex = std::clamp(mIndex, 0, count - 1);
        if (_previousButton) _previousButton->SetInteractable(mIndex > 0);
        if (_nextButton) _nextButton->SetInteractable(mIndex < count - 1);
    }
}

void OptionsWidget::Play(const std::string& clip) {
    if (_playablesController) _playablesController->Play(clip);
}

void OptionsWidget::CycleBackward() {
    Cycle(-1);
    Play(BackButtonAnimation);
    // Listeners get the index after Cycle has wrapped or clamped it.
    OnOptionChanged.Invoke(mIndex);
}

void OptionsWidget::CycleForward() {
    Cycle(+1);
    Play(ForwardButtonAnimation);
    OnOptionChanged.Invoke(mIndex);
}

// The index is set before Cycle, so the label is given the new text straight away, ahead of the
// clip. The forward clip plays even when the new index is lower.
void OptionsWidget::CycleToIndex(int index) {
    mIndex = index;
    Cycle(0);
    Play(ForwardButtonAnimation);
}

void OptionsWidget::OnTimelineEvent(const Vantle::TimelineEventMarker& marker) {
    if (marker.Name == TextUpdateAnimationName) ShowCurrent();
}

void OptionsWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(BackButtonAnimation, "PlayablesController")
        .Clip(ForwardButtonAnimation, "PlayablesController")
        .Marker(TextUpdateAnimationName, "PlayablesController");
}

void OptionsWidget::Describe(Engine::FieldTable<OptionsWidget>& fields) {
    fields.Add("AllowWrapAround", &OptionsWidget::_allowWrapAround);
    fields.Add("PlayablesController", &OptionsWidget::_playablesController);
    fields.Add("Label", &OptionsWidget::_label);
    fields.Add("PreviousButton", &OptionsWidget::_previousButton);
    fields.Add("NextButton", &OptionsWidget::_nextButton);
}

} // namespace Tandor
