/*
 * Holds the on or off state and keeps the playing clip in step with it. A tap flips the state,
 * plays its clip and raises OnToggled, while SetInitialState sets the state silently.
 */
#include "screens/widgets/AnimatedToggle.h"

#include "engine/ui/widgets/Button.h"
#include "framework/ui/PlayablesController.h"

namespace Tandor {

void AnimatedToggle::Start() {
    if (_button) _button->Clicked.Add(*this, &AnimatedToggle::OnClicked);
}

void AnimatedToggle::OnClicked() {
    // A tap inside the running clip is ignored, so two quick taps flip it once.
    if (_playablesController && _playablesController->Playing()) return;
    // The state flips before the event, so a listener that asks Toggled() gets the new value.
    mToggled = !mToggled;
    if (_playablesController) _playablesController->Play(mToggled ? _state1 : _state2);
    OnToggled.Invoke(mToggled);
}

void AnimatedToggle::SetInitialState(bool toggled) {
    mToggled = toggled;
    // The state is kept even when there is no clip to show it.
    if (!_playablesController) return;
    const std::string& clip = toggled ? _state1 : _state2;
    if (_playablesController->ActiveClipName() == clip) return;
    // Stopping straight after the start keeps the clip from running as an animation.
    if (_playablesController->TryPlay(clip)) _playablesController->Stop();
}

void AnimatedToggle::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.WaitsOn(_state1, "PlayablesController").WaitsOn(_state2, "PlayablesController");
}

void AnimatedToggle::Describe(Engine::FieldTable<AnimatedToggle>& fields) {
    fields.Add("Button", &AnimatedToggle::_button);
    fields.Add("PlayablesController", &AnimatedToggle::_playablesController);
    fields.Add("State1", &AnimatedToggle::_state1);
    fields.Add("State2", &AnimatedToggle::_state2);
}

} // namespace Tandor
