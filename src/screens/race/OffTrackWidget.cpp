/*
 * Polls the source on each component update, rewrites the countdown while the car is off the
 * track, and plays a clip only when the state flips.
 */
#include "screens/race/OffTrackWidget.h"

#include "framework/ui/PlayablesController.h"
#include "screens/widgets/LocalisedText.h"

#include <algorithm>

namespace Tandor {

void OffTrackWidget::Play(const char* clip) {
    if (_playablesController) _playablesController->Play(clip);
}

void OffTrackWidget::Setup(const IOffTrackSource& behaviour) {
    mBehaviour = &behaviour;
    mIsShowing = false;
    Play(OutStateAnimation);
}

void OffTrackWidget::ComponentUpdate() {
    if (!mBehaviour) return;
    if (mBehaviour->IsOffTrack()) {
        // The time may run below 0, so -0.3 is shown as 0.
        if (_timeRemainingText)
            _timeRemainingText->SetParameter(std::max(mBehaviour->OffTrackTimeRemaining(), 0.0f), 0);
        // Without this flag the clip would restart on each update spent off the track.
        if (!mIsShowing) {
            Play(TransitionInAnimation);
            mIsShowing = true;
        }
    } else if (mIsShowing) {
        Play(TransitionOutAnimation);
        mIsShowing = false;
    }
}

void OffTrackWidget::Describe(Engine::FieldTable<OffTrackWidget>& fields) {
    fields.Add("_playablesController", &OffTrackWidget::_playablesController);
    fields.Add("_timeRemainingText", &OffTrackWidget::_timeRemainingText);
}

} // namespace Tandor
