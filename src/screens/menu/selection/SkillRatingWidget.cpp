/*
 * Shows either a track's medal or its skill rating, and switches between them without being given
 * the data again. Setup stores the medal and the rating, then hands over to ToggleSkillRating,
 * which picks the sprite, the tint and the animation clip from the stored values. A later toggle
 * needs just the new display choice.
 */
#include "screens/menu/selection/SkillRatingWidget.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/LocalisedText.h"

#include <algorithm>

namespace Tandor {

void SkillRatingWidget::Awake() {
    // ToggleSkillRating overwrites this tint with a legend colour, so the starting tint is kept
    // here to be put back later.
    if (_trackSkillRatingImage) mDefaultColor = _trackSkillRatingImage->TintColor;
}

int SkillRatingWidget::ColorIndex(int trackSkillRating) {
    // The division drops the remainder, so 95 gives 10 - 9 = 1. The clamp keeps odd input within
    // the eleven colours: -1 gives 10, and 120 gives 0 instead of -2.
    return std::clamp(10 - trackSkillRating / 10, 0, 10);
}

void SkillRatingWidget::Setup(Medal medal, int trackSkillRating, bool showSkillRating) {
    mMedal = medal;
    mTrackSkillRating = trackSkillRating;
    if (_skillRating) _skillRating->SetParameter(float(trackSkillRating), 0);
    ToggleSkillRating(showSkillRating);
}

void SkillRatingWidget::ToggleSkillRating(bool showSkillRating) {
    std::string clip;
    if (!showSkillRating) {
        const int medal = int(mMedal);
        if (_medalImage) {
            // A medal whose number lies outside the list gets the qualifying image.
            if (medal >= 0 && medal < int(_medalImages.size()))
                _medalImage->Sprite = _medalImages[size_t(medal)];
            else
                _medalImage->Sprite = _qualifyingImage;
        }
        if (_trackSkillRatingImage) _trackSkillRatingImage->TintColor = mDefaultColor;
        // The rating, not the medal, picks the clip: a track rated 0 or more without a medal still
        // plays the medal state, with the qualifying image.
        clip = mTrackSkillRating >= 0 ? MedalStateAnimationName : DefaultStateAnimationName;
    } else if (mTrackSkillRating == -1) {
        if (_trackSkillRatingImage) _trackSkillRatingImage->TintColor = mDefaultColor;
        clip = DefaultStateAnimationName;
    } else {
        if (_medalImage) _medalImage->Sprite = _trackLegendImage;
        const size_t index = size_t(ColorIndex(mTrackSkillRating));
        // With a colour list too short for the index, the previous tint stays.
        if (_trackSkillRatingImage && index < _trackSkillRatingColors.size())
            _trackSkillRatingImage->TintColor = _trackSkillRatingColors[index];
        clip = mTrackSkillRating >= 100 ? SkillRatingLegendStateAnimationName : SkillRatingStateAnimationName;
    }
    if (_playablesController) _playablesController->Play(clip);
}

void SkillRatingWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const char* clip : {DefaultStateAnimationName, MedalStateAnimationName,
                             SkillRatingStateAnimationName, SkillRatingLegendStateAnimationName})
        needs.Clip(clip, "_playablesController");
}

void SkillRatingWidget::Describe(Engine::FieldTable<SkillRatingWidget>& fields) {
    fields.Add("_playablesController", &SkillRatingWidget::_playablesController);
    fields.Add("_medalImage", &SkillRatingWidget::_medalImage);
    fields.Add("_skillRating", &SkillRatingWidget::_skillRating);
    fields.Add("_medalImages", &SkillRatingWidget::_medalImages);
    fields.Add("_qualifyingImage", &SkillRatingWidget::_qualifyingImage);
    fields.Add("_trackLegendImage", &SkillRatingWidget::_trackLegendImage);
    fields.Add("_trackSkillRatingColors", &SkillRatingWidget::_trackSkillRatingColors);
    fields.Add("_trackSkillRatingImage", &SkillRatingWidget::_trackSkillRatingImage);
}

} // namespace Tandor
