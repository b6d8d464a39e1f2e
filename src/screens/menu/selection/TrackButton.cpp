/*
 * Fills one track button with its name, picture, rating slot and cost, and chooses the clip for
 * its lock state. Setup runs again on the same button whenever the data is refreshed, and it
 * compares the new lock state with the one from the previous call to notice a purchase. Taps on
 * the inner button leave through OnClick with the current track id.
 */
#include "screens/menu/selection/TrackButton.h"

#include "engine//ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/menu/selection/SkillRatingWidget.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {

void TrackButton::Awake() {
    // The id is read when the tap comes, not when the listener is added, so one listener serves
    // whichever track Setup last assigned.
    if (_button) _button->Clicked.Add(*this, [this] { OnClick.Invoke(Id); });
}

void TrackButton::Setup(const std::string& id, const std::string& trackName, Engine::UISprite* trackImage,
                        Medal medal, const std::string& buttonState, int trackSkillRating,
                        bool showSkillRating, int unlockCurrencyCost, bool isLocked, bool hasRequiredCurrency,
                        bool initialSetup) {
    Id = id;
    if (_trackName) MenuStrings::ShowReady(_trackName.TryGet(), trackName);
    ShowSprite(_trackImage.TryGet(), trackImage);
    if (_button) _button->SetActiveState(buttonState);
    if (_skillRatingWidget) _skillRatingWidget->Setup(medal, trackSkillRating, showSkillRating);
    if (_unlockCurrencyCost) _unlockCurrencyCost->SetParameter(float(unlockCurrencyCost), 0);

    // A locked track shows whether it can be afforded. An unlocked one plays the purchase if the
    // previous Setup had it locked: locked true, then false, gives the transition, and the next
    // refresh gives the plain unlocked state. On an initial set-up the remembered flag may belong
    // to another track, so it is ignored.
    const char* clip = nullptr;
    if (isLocked)
        clip = hasRequiredCurrency ? AvailableAnimationName : UnavailableAnimationName;
    else if (initialSetup || !mIsLocked)
        clip = UnlockedAnimationName;
    else
        clip = PurchasingAnimationName; // the unlock has just happened
    if (_lockStatePlayablesController) _lockStatePlayablesController->Play(clip);
    // Stored last, because the choice above needs the previous value.
    mIsLocked = isLocked;
}

void TrackButton::ToggleSkillRating(bool showSkillRating) {
    if (_skillRatingWidget) _skillRatingWidget->ToggleSkillRating(showSkillRating);
}

void TrackButton::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const char* clip :
         {UnavailableAnimationName, AvailableAnimationName, PurchasingAnimationName, UnlockedAnimationName})
        needs.Clip(clip, "_lockStatePlayablesController");
}

void TrackButton::Describe(Engine::FieldTable<TrackButton>& fields) {
    fields.Add("Id", &TrackButton::Id);
    fields.Add("_button", &TrackButton::_button);
    fields.Add("_trackName", &TrackButton::_trackName);
    fields.Add("_trackImage", &TrackButton::_trackImage);
    fields.Add("_unlockCurrencyCost", &TrackButton::_unlockCurrencyCost);
    fields.Add("_skillRatingWidget", &TrackButton::_skillRatingWidget);
    fields.Add("_lockStatePlayablesController", &TrackButton::_lockStatePlayablesController);
}

} // namespace Tandor
