/*
 * Runs one tier's button: its pictures, name and rating, its lock and the animated unlocking.
 * Setup fills the button in and clears the lock, after which SetLockState or SetUnlockedState puts
 * it in its actual state. The animated path is a coroutine held in mActiveUnlock, which ends in
 * the same ApplyUnlocked as the immediate path, unless StopUnlock cuts it short. Taps pass through
 * mIsLocked, which all of these share.
 */
#include "screens/menu/selection/RegionTierButton.h"

#include "engine//ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/menu/selection/TierRatingWidget.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {

// The handler reads the lock and Id at the moment of the tap, so a later Setup or lock change
// takes effect without subscribing again.
void RegionTierButton::Awake() {
    if (_button)
        _button->Clicked.Add(*this, [this] {
            // A locked tier ignores taps.
            if (!mIsLocked) OnClick.Invoke(Id);
        });
}

// Call this before SetLockState: it resets the lock flag, so a tier locked earlier would accept
// taps again.
void RegionTierButton::Setup(const std::string& id, const std::vector<Medal>& medals,
                             const std::vector<int>& skillRatings, const std::string& tierNameStringId,
                             int requiredDriverLevel, Engine::UISprite* tierIconImage,
                             Engine::UISprite* tierBackgroundImage, bool showSkillRating) {
    Id = id;
    // A picture the resources lack keeps the view's own.
    ShowSprite(_tierIconImage.TryGet(), tierIconImage);
    ShowSprite(_tierBackgroundImage.TryGet(), tierBackgroundImage);
    if (_tierName) _tierName->SetStringId(tierNameStringId);
    mIsLocked = false;
    if (_tierRating) _tierRating->Setup(medals, skillRatings, requiredDriverLevel, showSkillRating);
    if (_tierDisplayTypePlayableController)
        _tierDisplayTypePlayableController->Play(showSkillRating ? DisplaySkillRatingAnimationState
                                                                 : DisplayMedalsAnimationState);
}

void RegionTierButton::SetLockState() {
    mIsLocked = true;
    if (_button) _button->SetActiveState(LockedButtonState);
    if (_tierRating) _tierRating->SetLocked();
}

void RegionTierButton::ApplyUnlocked() {
    mIsLocked = false;
    if (_button) _button->SetActiveState(DefaultButtonState);
    if (_tierRating) _tierRating->SetUnlocked();
}

// Without animation the unlocked state applies before the call returns. With it, the lock flag
// stays as it was until the routine reaches ApplyUnlocked.
void RegionTierButton::SetUnlockedState(Vantle::PlayablesController* waitForController, bool showAnimation) {
    if (!showAnimation) {
        ApplyUnlocked();
        return;
    }
    // A repeated request during a running unlock is dropped together with its waitForController;
    // the first routine carries on with its own.
    if (mActiveUnlock.IsRunning()) return;
    mActiveUnlock = StartTask(UnlockRoutine(waitForController));
}

// The controller is taken as a handle, not a raw pointer, because the coroutine outlives the call
// and the target may be gone by the time a wait resumes.
Engine::Task RegionTierButton::UnlockRoutine(Engine::Handle<Vantle::PlayablesController> waitFor) {
    co_await Engine::NextFrame();
    if (_button) {
        // The locked look is put back so that the unlock clip starts from it, and the button is
        // disabled for the whole sequence. Every way out has to enable it again: the end of this
        // routine does, and so does StopUnlock.
        _button->SetActiveState(LockedButtonState);
        _button->SetEnabled(false);
    }
    // The waits are named locals: a handle captured in a temporary of the awaited expression
    // is released twice by this compiler, which frees its target's record early.
    if (waitFor) {
        // A handle that has become empty counts as finished, otherwise the destruction of the
        // controller would leave the tier waiting forever.
        auto viewSettled = Engine::WaitUntil([waitFor] { return !waitFor || waitFor->IsFinished(); });
        co_await viewSettled;
    }
    co_await Engine::WaitRealSeconds(_unlockAnimationDelay);
    // A screen covered meanwhile has its clip players off: the unlocking waits to be seen.
    auto shown = Engine::WaitUntil([this] { return CanPlay(); });
    co_await shown;
    if (_button)
        if (Vantle::PlayablesController* clips = _button->PlayablesController()) {
            Engine::Handle<Vantle::PlayablesController> clip = clips;
            // When the clip can't be played there is nothing to wait for, and the routine goes on,
            // so a missing clip doesn't keep the tier locked.
            if (clips->TryPlay(TierUnlockAnimationName)) {
                auto clipDone = Engine::WaitUntil([clip] { return !clip || clip->IsFinished(); });
                co_await clipDone;
            }
        }
    // The delay runs both before and after the clip: at 0.5 it adds a full second to the sequence.
    co_await Engine::WaitRealSeconds(_unlockAnimationDelay);
    // Checked a second time because the screen may have been covered during the clip or the delay.
    auto shownAgain = Engine::WaitUntil([this] { return CanPlay(); });
    co_await shownAgain;
    if (_button) _button->SetEnabled(true);
    ApplyUnlocked();
    mActiveUnlock = {};
}

// A missing player doesn't block: with no rating widget the button's player alone decides. When
// both exist, one disabled player is enough to hold the unlock back.
bool RegionTierButton::CanPlay() const {
    Vantle::PlayablesController* button = _button ? _button->PlayablesController() : nullptr;
    Vantle::PlayablesController* rating =
        _tierRating ? _tierRating->_tierLockPlayablesController.TryGet() : nullptr;
    return (!button || button->Enabled()) && (!rating || rating->Enabled());
}

// Does nothing unless an unlock is running, so a tier that is simply locked keeps its lock.
// Otherwise the routine ends at whichever wait it has reached, and the steps it would have taken
// later to accept taps are done here.
void RegionTierButton::StopUnlock() {
    if (!mActiveUnlock.IsRunning()) return;
    StopTask(mActiveUnlock);
    mActiveUnlock = {};
    mIsLocked = false;
    if (_button) _button->SetEnabled(true);
}

void RegionTierButton::ToggleSkillRating(bool show) {
    if (_tierDisplayTypePlayableController)
        _tierDisplayTypePlayableController->Play(show ? DisplaySkillRatingAnimationState
                                                      : DisplayMedalsAnimationState);
    if (_tierRating) _tierRating->ToggleSkillRating(show);
}

void RegionTierButton::ShowOpen(bool open) {
    if (_openMark) _openMark->GetSceneObject().SetActive(open);
}

// The mark's own active flag is the only record of the open state, so without a mark this is false
// whatever ShowOpen was given.
bool RegionTierButton::ShownOpen() const {
    return _openMark && _openMark->GetSceneObject().ActiveSelf();
}

// The unlock clip is declared with WaitsOn, unlike the two display clips, because UnlockRoutine
// waits for it to finish.
void RegionTierButton::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(DisplayMedalsAnimationState, "_tierDisplayTypePlayableController")
        .Clip(DisplaySkillRatingAnimationState, "_tierDisplayTypePlayableController")
        .WaitsOn(TierUnlockAnimationName, "_button");
}

// The lock flag and the running task are left out of the table: they are runtime state, set by the
// methods above.
void RegionTierButton::Describe(Engine::FieldTable<RegionTierButton>& fields) {
    fields.Add("Id", &RegionTierButton::Id);
    fields.Add("_unlockAnimationDelay", &RegionTierButton::_unlockAnimationDelay);
    fields.Add("_button", &RegionTierButton::_button);
    fields.Add("_tierIconImage", &RegionTierButton::_tierIconImage);
    fields.Add("_tierBackgroundImage", &RegionTierButton::_tierBackgroundImage);
    fields.Add("_tierName", &RegionTierButton::_tierName);
    fields.Add("_tierDisplayTypePlayableController", &RegionTierButton::_tierDisplayTypePlayableController);
    fields.Add("_tierRating", &RegionTierButton::_tierRating);
    fields.Add("_openMark", &RegionTierButton::_openMark);
}

} // namespace Tandor
