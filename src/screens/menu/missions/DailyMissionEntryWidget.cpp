/*
 * Shows one mission cell and animates its progress bar and its change to claimed. Setup fills in
 * what stays fixed for the mission, Refresh brings the changing values, and StartAnimateProgress
 * runs the bar from the seen value to the current one. Both animations are tasks, and while either
 * runs Refresh parks the new state in mWaitingState, which the task applies when it ends. Apply is
 * the one place that turns a state into a clip, button, bar and text. Stop cancels the tasks and
 * drops the parked state.
 */
#include "screens/menu/missions/DailyMissionEntryWidget.h"

#include "engine//core/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/widgets/LocalisedText.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

void DailyMissionEntryWidget::Awake() {
    // The index is read at the moment of the tap, so a cell set up again for another mission
    // reports the new index through the same subscription.
    if (_button) _button->Clicked.Add(*this, [this] { OnClaim.Invoke(mCellIndex); });
}

// Rounds to whole miles: at about 0.62 miles to the kilometre, 10 is shown as 6. In this class
// only the texts use it; the bar and the claimable test work on the unconverted values.
int DailyMissionEntryWidget::Shown(int value) const {
    return mConvertToMi ? int(Engine::Mathf::Round(Globals::MiPerKm * float(value))) : value;
}

void DailyMissionEntryWidget::Play(const char* clip) {
    if (_playablesController) _playablesController->Play(clip);
}

void DailyMissionEntryWidget::Setup(int cellIndex, const std::string& titleStringId,
                                    const std::string& progressText, Engine::UISprite* image,
                                    const std::string& missionText, int rewardValue, int targetValue,
                                    VIPLevels missionVipLevel, VIPLevels playerVIPLevel, bool convertToMi) {
    // The cell may still be animating its previous mission, whose task would otherwise go on to
    // move the bar and play clips over the new one.
    Stop();
    mCellIndex = cellIndex;
    // Must be set before Shown converts the target for the description below.
    mConvertToMi = convertToMi;
    ShowSprite(_image.TryGet(), image);
    if (_titleText) MenuStrings::ShowId(_titleText.TryGet(), titleStringId);
    if (_progressionText) MenuStrings::ShowReady(_progressionText.TryGet(), progressText);
    if (_descriptionText) {
        _descriptionText->SetParameter(float(Shown(targetValue)), 0);
        MenuStrings::ShowReady(_descriptionText.TryGet(), missionText);
    }
    if (_rewardText) _rewardText->SetParameter(float(rewardValue), 0);
    // The player's level matters only for a Basic mission: a player without VIP gets the combined
    // standard and premium badge, a Basic player the standard one, and others the premium one. A
    // Premium mission has the premium badge for everyone.
    const char* vip = VIPNoneAnimationState;
    if (missionVipLevel == VIPLevels::Premium)
        vip = VIPPremiumAnimationState;
    else if (missionVipLevel == VIPLevels::Basic)
        vip = playerVIPLevel == VIPLevels::None    ? VIPStandardPremiumAnimationState
              : playerVIPLevel == VIPLevels::Basic ? VIPStandardAnimationState
                                                   : VIPPremiumAnimationState;
    if (_vipPlayablesController) _vipPlayablesController->Play(vip);
}

// Takes the target from mTargetValue, so Apply stores that before it calls this.
void DailyMissionEntryWidget::ShowProgressText(int current) {
    if (!_progressionText) return;
    _progressionText->SetParameters({float(Shown(current)), float(Shown(mTargetValue))});
}

void DailyMissionEntryWidget::Refresh(Vantle::PlayablesController* parentController, int currentValue,
                                      int targetValue, int seenValue, bool claimed, bool claiming,
                                      bool locked, bool isRefresh) {
    State state{parentController, currentValue, targetValue, seenValue, claimed, claiming, locked, isRefresh};
    // A parked full update must not be lost to a later clip-only one. If the waiting state has
    // IsRefresh false and the new one true, the result is false, so the bar and text are still
    // updated in the end.
    if (Animating()) {
        // A claim answered while the bar still runs: the cell must not end on "tap to claim".
        if (mWaitingState) state.IsRefresh = state.IsRefresh && mWaitingState->IsRefresh;
        mWaitingState = state;
        // The button goes dead at once instead of with the parked state, so a claimed mission
        // cannot be tapped while the animation finishes.
        if (claimed && _button) _button->SetInteractable(false);
        return;
    }
    mWaitingState.reset();
    Apply(state);
}

void DailyMissionEntryWidget::ApplyWaitingState() {
    // The state is taken out before it is applied, so it is used once. Apply is called directly
    // because Refresh would park it again while the calling task still counts as running.
    if (std::optional<State> state = std::exchange(mWaitingState, std::nullopt)) Apply(*state);
}

void DailyMissionEntryWidget::Apply(const State& state) {
    // The names bind by position and must keep the order of State's members.
    const auto [parent, currentValue, targetValue, seenValue, claimed, claiming, locked, isRefresh] = state;
    Vantle::PlayablesController* parentController = parent.TryGet();
    mSeenValue = seenValue;
    mCurrentValue = currentValue;
    mTargetValue = targetValue;
    if (locked || claimed) {
        CanAnimate = false;
        mClaimable = false;
    } else {
        // With seen 3 and current 8 the bar has something to run; with both at 8, or with a claim
        // on its way, it has not.
        CanAnimate = !(currentValue == seenValue || claiming || isRefresh);
        mClaimable = currentValue >= targetValue;
    }
    if (_button) _button->SetInteractable(!claimed);

    // An entry whose fill is moving and one under way but not yet complete both show the active look.
    const char* look = CanAnimate          ? ActiveAnimationState
                       : locked            ? LockedAnimationState
                       : claimed           ? ClaimedAnimationState
                       : claiming          ? ClaimingAnimationState
                       : currentValue == 0 ? InactiveAnimationState
                       : mClaimable        ? ClaimableAnimationState
                                           : ActiveAnimationState;
    // A claim just answered lets the claiming animation finish before the claimed look.
    if (claimed && !locked && _playablesController &&
        _playablesController->ActiveClipName() == ClaimingAnimationState)
        mDelayCoroutine = StartTask(PlayClaimed(parentController));
    else
        Play(look);
    // The values above are already stored, but a clip-only refresh leaves the bar and text as they
    // were.
    if (isRefresh) return;

    // The floor of 1 avoids dividing by zero. With seen 3, current 8 and target 10, the seen bar
    // stands at 0.3; the progress bar starts there too if it is going to animate, and otherwise
    // goes straight to 0.8.
    const float target = float(std::max(targetValue, 1));
    const float seenFill = Engine::Mathf::Clamp01(float(seenValue) / target);
    if (_seenSlider) _seenSlider->SetValue(seenFill);
    if (_progressionSlider)
        _progressionSlider->SetValue(CanAnimate ? seenFill
                                                : Engine::Mathf::Clamp01(float(currentValue) / target));
    ShowProgressText(currentValue);
}

Engine::Task DailyMissionEntryWidget::PlayClaimed(Engine::Handle<Vantle::PlayablesController> parent) {
    co_await Engine::NextFrame();
    // An empty parent handle ends the wait as well, so a parent that goes away does not leave the
    // cell stuck on its claiming look.
    if (parent) co_await Engine::WaitUntil([parent] { return !parent || parent->IsFinished(); });
    Play(TransitionClaimingToClaimed);
    // A later word that the mission is claimed would only cut the turn short.
    if (mWaitingState && mWaitingState->Claimed) mWaitingState.reset();
    ApplyWaitingState();
}

void DailyMissionEntryWidget::StartAnimateProgress() {
    // A second call during a run is ignored. CanAnimate is not tested here, so that is left to the
    // caller.
    if (mProgressCoroutine.IsRunning()) return;
    mProgressCoroutine = StartTask(AnimateProgress());
}

Engine::Task DailyMissionEntryWidget::AnimateProgress() {
    Play(ActiveAnimationState);
    const float target = float(std::max(mTargetValue, 1));
    float shown = float(mSeenValue);
    if (_progressionSlider) _progressionSlider->SetValue(Engine::Mathf::Clamp01(shown / target));
    co_await Engine::WaitSeconds(_progressionAnimationDelay);
    // The duration is for a whole bar, so a part takes its share: with target 10 and 1 second,
    // going from 3 to 8 takes half a second after the delay. The lower bound keeps a zero duration
    // from dividing by zero.
    const float perSecond = target / std::max(_progressionAnimationDuration, 1e-3f);
    while (shown < float(mCurrentValue)) {
        co_await Engine::NextFrame();
        // Capped at the current value, so a long frame cannot overshoot and the loop is sure to
        // end there.
        shown = std::min(shown + perSecond * Engine::Time::DeltaTime(), float(mCurrentValue));
        if (_progressionSlider) _progressionSlider->SetValue(Engine::Mathf::Clamp01(shown / target));
    }
    co_await Engine::NextFrame();
    // A parked state is newer than the values just animated, so it decides the final look in place
    // of the claimable transition.
    if (mWaitingState)
        ApplyWaitingState();
    else if (mCurrentValue >= mTargetValue)
        Play(TransitionActiveToClaimable);
}

void DailyMissionEntryWidget::Stop() {
    mWaitingState.reset();
    if (mDelayCoroutine.IsRunning()) StopTask(mDelayCoroutine);
    if (mProgressCoroutine.IsRunning()) StopTask(mProgressCoroutine);
    // Cleared handles make Animating() false, so the next Refresh applies at once. The sliders
    // keep their last position until then.
    mDelayCoroutine = {};
    mProgressCoroutine = {};
}

void DailyMissionEntryWidget::Disable() {
    // Stopped first, so that no task plays another clip over the blank one.
    Stop();
    Play(BlankAnimationState);
    if (_button) _button->SetInteractable(false);
}

void DailyMissionEntryWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const char* clip : {TransitionActiveToClaimable, TransitionClaimingToClaimed, InactiveAnimationState,
                             ActiveAnimationState, ClaimableAnimationState, ClaimingAnimationState,
                             ClaimedAnimationState, BlankAnimationState, LockedAnimationState})
        needs.Clip(clip, "_playablesController");
    for (const char* clip : {VIPNoneAnimationState, VIPStandardAnimationState, VIPPremiumAnimationState,
                             VIPStandardPremiumAnimationState})
        needs.Clip(clip, "_vipPlayablesController");
}

void DailyMissionEntryWidget::Describe(Engine::FieldTable<DailyMissionEntryWidget>& fields) {
    fields.Add("_progressionAnimationDelay", &DailyMissionEntryWidget::_progressionAnimationDelay);
    fields.Add("_progressionAnimationDuration", &DailyMissionEntryWidget::_progressionAnimationDuration);
    fields.Add("_button", &DailyMissionEntryWidget::_button);
    fields.Add("_playablesController", &DailyMissionEntryWidget::_playablesController);
    fields.Add("_vipPlayablesController", &DailyMissionEntryWidget::_vipPlayablesController);
    fields.Add("_image", &DailyMissionEntryWidget::_image);
    fields.Add("_titleText", &DailyMissionEntryWidget::_titleText);
    fields.Add("_descriptionText", &DailyMissionEntryWidget::_descriptionText);
    fields.Add("_progressionText", &DailyMissionEntryWidget::_progressionText);
    fields.Add("_rewardText", &DailyMissionEntryWidget::_rewardText);
    fields.Add("_progressionSlider", &DailyMissionEntryWidget::_progressionSlider);
    fields.Add("_seenSlider", &DailyMissionEntryWidget::_seenSlider);
}

} // namespace Tandor
