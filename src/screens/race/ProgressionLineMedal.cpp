/*
 * Shows one medal on the time line and plays its clips. Setup stores and displays the time and
 * points and picks the earned or unearned state; after that the owner triggers CashOut when the
 * medal pays, or plays the pulse clip through Play.
 */
#include "screens/race/ProgressionLineMedal.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/TimeSpan.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/TimeText.h"

#include <algorithm>

namespace Tandor {

void ProgressionLineMedal::Play(const char* clip) {
    if (_playablesController) _playablesController->Play(clip);
}

// The sound is optional twice over: an empty event name or no running audio system leaves the
// animation silent.
void ProgressionLineMedal::CashOut() {
    Play(CashoutAnimation);
    if (!_cashoutSound.empty())
        if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) audio->PostEvent(_cashoutSound);
}

// Time keeps the value as given; only the label is held at zero or above.
void ProgressionLineMedal::Setup(int time, int points, bool earned) {
    Time = time;
    Points = points;
    if (_timeText) _timeText->SetTime(Engine::TimeSpan::FromMilliseconds(std::max(time, 0)));
    if (_earnedPointsText) _earnedPointsText->SetParameter(static_cast<float>(points), 0);
    Play(earned ? EarnedAnimation : UnearnedAnimation);
}

void ProgressionLineMedal::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // Mirrors the test in CashOut, so a medal without a sound asks for none.
    if (!_cashoutSound.empty()) needs.Sound(_cashoutSound);
    needs.Clip(EarnedAnimation, "_playablesController")
        .Clip(UnearnedAnimation, "_playablesController")
        .Clip(CashoutAnimation, "_playablesController")
        .Clip(PulseAnimation, "_playablesController");
}

void ProgressionLineMedal::Describe(Engine::FieldTable<ProgressionLineMedal>& fields) {
    fields.Add("_playablesController", &ProgressionLineMedal::_playablesController);
    fields.Add("_timeText", &ProgressionLineMedal::_timeText);
    fields.Add("_earnedPointsText", &ProgressionLineMedal::_earnedPointsText);
    fields.Add("Time", &ProgressionLineMedal::Time);
    fields.Add("Points", &ProgressionLineMedal::Points);
    fields.Add("_cashoutSound", &ProgressionLineMedal::_cashoutSound);
}

} // namespace Tandor
