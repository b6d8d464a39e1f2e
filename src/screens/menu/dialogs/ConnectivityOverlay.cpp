/*
 * Plays the connecting clip stretched to a wanted duration, then a hold clip, or an error clip
 * when told to. Update drives the clip's time by hand from the values that Begin sets.
 */
#include "screens/menu/dialogs/ConnectivityOverlay.h"

#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

void ConnectivityOverlay::Begin(float desiredDuration) {
    mCurrentAnimationTime = 0;
    // Update divides by this, so zero or less becomes 1.
    mDesiredDuration = desiredDuration > 0 ? desiredDuration : 1;
    mAnimationDuration = 0;
    if (Vantle::PlayablesController* playables = Playables()) {
        playables->Play(ConnectingAnimationName);
        if (const auto* clip = playables->ActiveClip()) mAnimationDuration = float(clip->Duration());
    }
}

void ConnectivityOverlay::ShowError(const std::string& text) {
    // Marks the connecting phase as over; otherwise Update would go on setting the time of the
    // error clip.
    mCurrentAnimationTime = mDesiredDuration;
    if (Vantle::PlayablesController* playables = Playables()) playables->Play(ErrorAnimationName);
    MenuStrings::ShowReady(_errorText.TryGet(), text);
}

bool ConnectivityOverlay::ClipFinished() {
    Vantle::PlayablesController* playables = Playables();
    return !playables || playables->IsFinished();
}

void ConnectivityOverlay::Update() {
    UIAnimatedView::Update();
    if (mCurrentAnimationTime >= mDesiredDuration) return;
    Vantle::PlayablesController* playables = Playables();
    // With 2 seconds wanted and a clip of 1.2, an elapsed 0.5 gives 0.5 / 2 * 1.2 = 0.3 seconds
    // into the clip.
    if (playables) playables->SetTime(mCurrentAnimationTime / mDesiredDuration * mAnimationDuration);
    mCurrentAnimationTime += Vantle::OverlayFrameSeconds();
    if (mCurrentAnimationTime >= mDesiredDuration && playables) playables->Play(HoldAnimationName);
}

} // namespace Tandor
