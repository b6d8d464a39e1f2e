/*
 * Fills one mission line of the overlay and plays its clips. Two controllers share the work:
 * _contentStateController picks the look of the content, and _playablesController takes the line
 * in, out or to its disabled state. Setup and SetupAsNew play only on the first, and Show, Hide
 * and Disable only on the second, so filling a line does not by itself play its entry.
 */
#include "screens/menu/missions/DailyMissionOverlayWidget.h"

#include "engine//ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

void DailyMissionOverlayWidget::Setup(const std::string& missionShortString, Engine::UISprite* image,
                                      int currentValue, int targetValue) {
    ShowSprite(_image.TryGet(), image);
    if (_titleText) MenuStrings::ShowReady(_titleText.TryGet(), missionShortString);
    // The values go in as given, with no change of units here.
    if (_progressionText) _progressionText->SetParameters({float(currentValue), float(targetValue)});
    // The complete look needs the two values to be equal: 5 of 5 plays it, 4 of 5 plays the
    // default.
    if (_contentStateController)
        _contentStateController->Play(currentValue == targetValue ? CompleteAnimationState
                                                                  : DefaultAnimationState);
}

void DailyMissionOverlayWidget::SetupAsNew() {
    if (_contentStateController) _contentStateController->Play(NewAnimationState);
}

void DailyMissionOverlayWidget::Show() {
    if (_playablesController) _playablesController->Play(TransitionInAnimation);
}

void DailyMissionOverlayWidget::Hide() {
    if (_playablesController) _playablesController->Play(TransitionOutAnimation);
}

// Only a clip is played; the picture, texts and content look stay as last set.
void DailyMissionOverlayWidget::Disable() {
    if (_playablesController) _playablesController->Play(DisabledAnimationState);
}

// The second string is the field name that Describe registers, so renaming a controller means
// changing both places.
void DailyMissionOverlayWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(TransitionInAnimation, "_playablesController")
        .Clip(TransitionOutAnimation, "_playablesController")
        .Clip(DisabledAnimationState, "_playablesController")
        .Clip(DefaultAnimationState, "_contentStateController")
        .Clip(NewAnimationState, "_contentStateController")
        .Clip(CompleteAnimationState, "_contentStateController");
}

void DailyMissionOverlayWidget::Describe(Engine::FieldTable<DailyMissionOverlayWidget>& fields) {
    fields.Add("_playablesController", &DailyMissionOverlayWidget::_playablesController);
    fields.Add("_contentStateController", &DailyMissionOverlayWidget::_contentStateController);
    fields.Add("_image", &DailyMissionOverlayWidget::_image);
    fields.Add("_titleText", &DailyMissionOverlayWidget::_titleText);
    fields.Add("_progressionText", &DailyMissionOverlayWidget::_progressionText);
}

} // namespace Tandor
