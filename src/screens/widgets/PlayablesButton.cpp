/*
 * Plays a clip for a change of button state, taking its name from the active set. Requests go
 * through TryPlayState, which either plays the clip or leaves its name in a queue of one; Update
 * starts the queued clip once the player has finished. While long presses are handled, Update also
 * sets the pressed clip's time itself, from the progress of the hold.
 */
#include "screens/widgets/PlayablesButton.h"

#include "engine/scene/SceneObject.h"
#include "framework/ui/PlayablesController.h"

namespace Tandor {

const PlayablesButton::ButtonState* PlayablesButton::Active() const {
    if (mActiveStateIndex < 0 || size_t(mActiveStateIndex) >= _buttonStates.size()) return nullptr;
    return &_buttonStates[size_t(mActiveStateIndex)];
}

std::string PlayablesButton::ActiveState() const {
    const ButtonState* state = Active();
    return state ? state->Name : std::string();
}

void PlayablesButton::SetActiveState(const std::string& name) {
    for (size_t i = 0; i < _buttonStates.size(); ++i)
        if (_buttonStates[i].Name == name) {
            mActiveStateIndex = int(i);
            break;
        }
    if (const ButtonState* state = Active()) TryPlayState(state->Idle, true);
}

Vantle::PlayablesController* PlayablesButton::PlayablesController() {
    // The player is looked up on first use and kept; while none is found, each call looks again.
    if (!mPlayablesController) mPlayablesController = GetComponent<Vantle::PlayablesController>();
    return mPlayablesController;
}

// True only when there is a player, so code that has passed this test uses the pointer without
// another check.
bool PlayablesButton::CanAnimate() {
    Vantle::PlayablesController* player = PlayablesController();
    return Enabled() && GetSceneObject().ActiveInHierarchy() && mComponentEnabled && player &&
           player->ComponentEnabled();
}

void PlayablesButton::TryPlayState(const std::string& stateName, bool snap) {
    Vantle::PlayablesController* player = PlayablesController();
    if (!CanAnimate() || (player->Playing() && !snap)) {
        // A newer request replaces the waiting one: if Pressed and then Idle are asked for during
        // a clip, only Idle plays afterwards.
        mQueuedAnimation = stateName;
        return;
    }
    // A clip that is current but unfinished, such as a paused one, isn't started over.
    if (player->ActiveClipName() != stateName || player->IsFinished()) {
        mQueuedAnimation.reset();
        if (player->TryPlay(stateName) && snap) player->Stop();
    }
}

void PlayablesButton::ApplyState(States state) {
    LongPressButton::ApplyState(state);
    // Repeated calls with the same state don't restart its clip. The last state begins as Normal,
    // so a first call with Normal plays nothing.
    if (state != mLastSelectionState) {
        if (const ButtonState* set = Active()) {
            switch (state) {
            case States::Normal:
                TryPlayState(set->Idle, false);
                break;
            case States::Pressed:
                TryPlayState(set->Pressed, false);
                break;
            case States::Selected:
                TryPlayState(set->Selected, false);
                break;
            case States::Disabled:
                TryPlayState(set->Disabled, false);
                break;
            case States::Highlighted:
                // Highlighting keeps the current look, but is still recorded below, so a return to
                // Normal asks for the idle clip.
                break;
            }
        }
    }
    mLastSelectionState = state;
}

void PlayablesButton::Update() {
    LongPressButton::Update();
    // The hold has already been counted above, even when clips can't play; a queued clip waits
    // until they can.
    if (!CanAnimate()) return;
    Vantle::PlayablesController* player = PlayablesController();
    const ButtonState* set = Active();
    if (set && IsHandlingLongPress() && player->ActiveClipName() == set->Pressed) {
        // The pressed clip shows how far the hold has come.
        if (IsPressed()) {
            const auto* clip = player->ActiveClip();
            // A hold that is 0.75 done puts a clip of 0.4 seconds at 0.3.
            player->SetTime(clip->Duration() * double(LongPressPercentageComplete()));
        } else {
            player->Pause();
        }
    }
    if (mQueuedAnimation && player->IsFinished()) {
        std::string name = std::move(*mQueuedAnimation);
        // The queue is emptied before the attempt, so a clip that fails to play isn't tried again.
        mQueuedAnimation.reset();
        player->TryPlay(name);
    }
}

void PlayablesButton::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const ButtonState& set : _buttonStates)
        for (const std::string* clip : {&set.Idle, &set.Pressed, &set.Disabled, &set.Selected})
            if (!clip->empty()) needs.Clip(*clip);
}

void PlayablesButton::ButtonState::Describe(Engine::FieldTable<ButtonState>& fields) {
    fields.Add("Name", &ButtonState::Name);
    fields.Add("Idle", &ButtonState::Idle);
    fields.Add("Pressed", &ButtonState::Pressed);
    fields.Add("Disabled", &ButtonState::Disabled);
    fields.Add("Selected", &ButtonState::Selected);
    fields.Add("Highlighted", &ButtonState::Highlighted);
}

void PlayablesButton::Describe(Engine::FieldTable<PlayablesButton>& fields) {
    fields.Base<LongPressButton>();
    fields.Add("ButtonStates", &PlayablesButton::_buttonStates);
}

} // namespace Tandor
