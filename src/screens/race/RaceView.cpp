/*
 * Shows a running race on screen: speed, time, the next target, the ghost's marker, the off-track
 * warning and the ticket's timer. Setup hands over the race's objects and resets what was shown,
 * Show starts the opening animation and frees the touch buttons, and Update then reads the race
 * manager and player each frame. Text and target are rewritten only when their value changes, by
 * comparison with the last one shown. The race manager and player are kept as plain pointers, so
 * they must outlive their use here. Pause requests go out through OnPause; the view does not pause
 * anything itself.
 */
#include "screens/race/RaceView.h"

#include "engine/ui/UISprite.h"

#include "engine/core/Mathf.h"
#include "engine/core/TimeSpan.h"
#include "engine/platform/EventPump.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/widgets/Button.h"
#include "framework/ui/PlayablesController.h"
#include "gamedata/Globals.h"
#include "race/Player.h"
#include "race/RaceManager.h"
#include "race/ghosts/GhostRecorder.h"
#include "race/rules/RaceBehaviour.h"
#include "race/touch/TouchButtonsInputBinding.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "screens/race/PlayerMarker.h"
#include "screens/race/RaceFinishedWidget.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/TimeText.h"

#include <cmath>

namespace Tandor {

bool RaceView::OffTrackSource::IsOffTrack() const {
    // Before Setup, or with no player, there is no behaviour to ask and the answer is on track.
    return Behaviour && Behaviour->IsOffTrack;
}

float RaceView::OffTrackSource::OffTrackTimeRemaining() const {
    return Behaviour ? Behaviour->OffTrackTimeRemaining() : 0.0f;
}

void RaceView::SetShown(const Engine::Handle<Engine::RectTransform>& object, bool shown) {
    if (object) object->GetSceneObject().SetActive(shown);
}

void RaceView::OnCreated() {
    UIAnimatedView::OnCreated();
    if (_pauseButton) _pauseButton->Clicked.Add(*this, [this] { OnPause.Invoke(); });
}

void RaceView::OnEnable() {
    // Losing the window, or the program going to the background, pauses the race.
    mWindowListener = Engine::EventPump::Main().AddListener([this](Engine::WindowEvent event) {
        if (event == Engine::WindowEvent::FocusLost || event == Engine::WindowEvent::Minimized)
            OnPause.Invoke();
    });
}

void RaceView::OnDisable() {
    // The listener captures this view, so it must go when the view is disabled. Zero stands for no
    // listener, which makes a second call harmless.
    if (mWindowListener) Engine::EventPump::Main().RemoveListener(mWindowListener);
    mWindowListener = 0;
}

void RaceView::Setup(const IRaceCamera* camera, RaceManager* raceManager, GhostRecorder* ghostRecorder,
                     Player* player, const RaceEntryTicket* entry, bool convertToMi, int personalBestTime,
                     int qualifyingTime, int legendTime, std::span<const int> medalTimes, bool allowRestart) {
    mRaceManager = raceManager;
    mPlayer = player;
    mConvertToMi = convertToMi;
    mPersonalBestTime = personalBestTime;
    mQualifyingTime = qualifyingTime;
    mLegendTime = legendTime;
    // Extra medal times are dropped rather than written past the array, and unused slots are
    // zeroed below so that no earlier race's times remain.
    mMedalCount = std::min(medalTimes.size(), mMedalTimes.size());
    mMedalTimes = {};
    for (size_t i = 0; i < mMedalCount; ++i)
        mMedalTimes[i] = medalTimes[i];

    if (PlayerMarker* marker = _ghostMarker.TryGet()) {
        VehicleController* ghost = ghostRecorder ? ghostRecorder->ReplayTarget : nullptr;
        // The marker's Setup takes references to the camera and the player's transform, so all of
        // these must exist. Without a ghost the marker is switched off, which also clears away one
        // left from an earlier race.
        bool show = ghost && camera && player && player->Transform();
        if (show) {
            marker->EnableComponent();
            std::string name = ghostRecorder->ReplayGhost() ? ghostRecorder->ReplayGhost()->Name : "";
            if (name.empty()) name = ghost->GetSceneObject().Name;
            marker->Setup(*camera, ghost->GetSceneObject().GetTransform(), name, *player->Transform());
        } else {
            marker->DisableComponent();
        }
    }
    // Set before the widget's Setup, which receives mOffTrack as its source of off-track state.
    mOffTrack.Behaviour = player ? player->Behaviour() : nullptr;
    if (_offTrackWidget) _offTrackWidget->Setup(mOffTrack);
    SetShown(_targetPanel, mMedalCount > 0);
    if (_raceEntryWidget) {
        // A race without a ticket (the tutorial's) has no timer to show.
        _raceEntryWidget->GetSceneObject().SetActive(entry != nullptr);
        _raceEntryWidget->Setup(entry);
    }
    if (_raceFinishedWidget) _raceFinishedWidget->Hide();
    mLastRating = -1;
    // Neither start value can be a real reading: speed is not negative, and a time of -1 can mean
    // no finish, so -2 makes even that count as a change. The first Update thus writes both texts.
    mShownSpeed = -1;
    mShownTime = -2;
    SetShown(_restartIcon, true);
    SetShown(_finishIcon, false);
    if (TouchButtonsInputBinding* touch = TouchButtonsInput.TryGet()) {
        touch->SetRestartInteractable(allowRestart);
        // The buttons stay disabled until Show, so no touch input arrives between setup and the
        // opening animation.
        touch->SetDisabled(true, false);
    }
}

void RaceView::Show(bool doCountdown) {
    if (Vantle::PlayablesController* playables = Playables())
        playables->Play(doCountdown ? CountdownAnimation : ShowAnimation);
    if (TouchButtonsInputBinding* touch = TouchButtonsInput.TryGet()) touch->SetDisabled(false, doCountdown);
}

void RaceView::OnSessionExpired(Engine::DateTime sessionEndTime) {
    // Once the session is over the same place offers finishing instead of restarting; the next
    // Setup swaps the icons back.
    SetShown(_restartIcon, false);
    SetShown(_finishIcon, true);
    if (_raceFinishedWidget) _raceFinishedWidget->SetExpired(sessionEndTime);
}

void RaceView::Finished() {
    if (Vantle::PlayablesController* playables = Playables()) playables->Play(FinishAnimation);
}

void RaceView::SetCanPause(bool canPause) {
    // Affects the button alone. The window events handled in OnEnable still raise OnPause while it
    // is off.
    if (_pauseButton) _pauseButton->SetInteractable(canPause);
}

// Picks the best target the running time can still meet. Medal times come slowest first: bronze,
// silver, gold. With 60000, 55000 and 50000 and a qualifying time set, 62000 gives -1
// (qualifying), 57000 gives 0 (bronze), 52000 gives 1 (silver) and 49000 gives 2 (gold). A time
// equal to a medal's still counts for it.
int RaceView::RatingIndex(int time, std::span<const int> medalTimes, int personalBest, int qualifyingTime,
                          int legendTime) {
    if (medalTimes.size() < 2) return -1;
    const int bronze = medalTimes[0], silver = medalTimes[1];
    // With two medals gold is 0, which rules out both the gold and the legend result.
    const int gold = medalTimes.size() > 2 ? medalTimes[2] : 0;
    // The legend is a target only for a player who already has gold, and only until its time has
    // passed; after that the medals apply again.
    if (personalBest > 0 && personalBest <= gold && legendTime >= time) return 3;
    if (bronze < time && qualifyingTime > 0) return -1;
    if (bronze > 0 && silver < time) return 0;
    if (silver > 0 && gold < time) return 1;
    return gold > 0 ? 2 : -1;
}

int RaceView::CurrentTimeToRatingIndex(int time) const {
    return RatingIndex(time, std::span<const int>(mMedalTimes.data(), mMedalCount), mPersonalBestTime,
                       mQualifyingTime, mLegendTime);
}

void RaceView::UpdateTarget(int time) {
    int rating = CurrentTimeToRatingIndex(time);
    // The rating changes a few times a race at most, so the image and text are left alone in
    // between.
    if (rating == mLastRating) return;
    mLastRating = rating;
    int target;
    Engine::Handle<Engine::UISprite> sprite;
    if (rating > 2) {
        target = mLegendTime;
        sprite = _legendSprite;
    } else if (rating < 0) {
        // Two medals, or no qualifying time, leave nothing ahead but the slowest medal.
        target = mQualifyingTime > 0 ? mQualifyingTime : mMedalTimes[0];
        sprite = mQualifyingTime > 0 || _medalSprites.empty() ? _qualifyingSprite : _medalSprites.front();
    } else {
        target = mMedalTimes[static_cast<size_t>(rating)];
        // There may be fewer sprites than medals; the qualifying sprite then fills in.
        sprite = static_cast<size_t>(rating) < _medalSprites.size()
                     ? _medalSprites[static_cast<size_t>(rating)]
                     : _qualifyingSprite;
    }
    if (_medalImage) _medalImage->Sprite = sprite;
    if (_medalTargetTime) _medalTargetTime->SetTime(Engine::TimeSpan::FromMilliseconds(std::max(target, 0)));
}

// Sets the clip's position from the race's own countdown, so the animation cannot drift from the
// start. With a duration of 3 and 2.25 seconds left, progress is 0.25 and the director goes to a
// quarter of the clip, counted from its segment's start. A duration of zero jumps to the end.
void RaceView::UpdateCountdown() {
    Vantle::PlayablesController* playables = Playables();
    // Show must have started the countdown clip; another active clip is left to play by itself.
    if (!playables || !mRaceManager || playables->ActiveClipName() != CountdownAnimation) return;
    if (mRaceManager->Stage != RaceStage::Countdown) return;
    const auto* clip = playables->ActiveClip();
    const auto* segment = playables->FindSegment(CountdownAnimation);
    float length = mRaceManager->RaceConfig.RaceStartDuration;
    float progress = length > 0 ? std::max(0.0f, 1 - mRaceManager->StartTimer / length) : 1.0f;
    playables->Director().SetTime((segment ? segment->StartTime : 0) + clip->Duration() * progress);
}

void RaceView::Update() {
    if (!mRaceManager || !mPlayer) return;
    UpdateCountdown();

    if (_speedText && mPlayer->Vehicle) {
        Engine::RigidBody* body = mPlayer->Vehicle->Rigidbody();
        // The factor turns metres per second into km/h: 20 becomes 72. Rounding comes after the
        // change to miles, so the shown number is rounded once.
        float kmh = body ? body->Velocity.Magnitude() * 3.6f : 0.0f;
        if (mConvertToMi) kmh *= Globals::MiPerKm;
        int speed = static_cast<int>(std::nearbyint(kmh));
        if (speed != mShownSpeed) {
            mShownSpeed = speed;
            _speedText->SetParameter(static_cast<float>(speed), 0);
        }
    }
    // After the finish the clock holds the player's official time instead of running on with the
    // race.
    int time = mPlayer->Finished ? mPlayer->FinishTime : mRaceManager->CurrentRaceTime();
    if (_currentTime && time != mShownTime) {
        mShownTime = time;
        _currentTime->SetTime(Engine::TimeSpan::FromMilliseconds(std::max(time, 0)));
    }
    // UpdateTarget falls back on the first medal's time, so it needs at least one.
    if (mMedalCount > 0) UpdateTarget(time);
}

void RaceView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // These are the clips that Show and Finished play by name; a new one played there belongs in
    // this list too.
    needs.Clip(CountdownAnimation).Clip(ShowAnimation).Clip(FinishAnimation);
}

// Lists the fields that content fills in. What Setup provides, such as the race manager and the
// medal times, is left out because it changes with each race.
void RaceView::Describe(Engine::FieldTable<RaceView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("TouchButtonsInput", &RaceView::TouchButtonsInput);
    fields.Add("_pauseButton", &RaceView::_pauseButton);
    fields.Add("_speedText", &RaceView::_speedText);
    fields.Add("_ghostMarker", &RaceView::_ghostMarker);
    fields.Add("_raceEntryWidget", &RaceView::_raceEntryWidget);
    fields.Add("_raceFinishedWidget", &RaceView::_raceFinishedWidget);
    fields.Add("_offTrackWidget", &RaceView::_offTrackWidget);
    fields.Add("_targetPanel", &RaceView::_targetPanel);
    fields.Add("_medalTargetTime", &RaceView::_medalTargetTime);
    fields.Add("_currentTime", &RaceView::_currentTime);
    fields.Add("_medalImage", &RaceView::_medalImage);
    fields.Add("_medalSprites", &RaceView::_medalSprites);
    fields.Add("_qualifyingSprite", &RaceView::_qualifyingSprite);
    fields.Add("_legendSprite", &RaceView::_legendSprite);
    fields.Add("_restartIcon", &RaceView::_restartIcon);
    fields.Add("_finishIcon", &RaceView::_finishIcon);
}

} // namespace Tandor
