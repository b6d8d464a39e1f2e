/*
 * Drives a tier's row of track slots together with its lock animation. Setup passes medals and
 * ratings by position to the slot widgets, which keep them, so ToggleSkillRating can later switch
 * the display without new data. The lock look is separate state held by the animation controller.
 * Two lookups turn a medal into its sprite or its string id.
 */
#include "screens/menu/selection/TierRatingWidget.h"

#include "engine/ui/UISprite.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/selection/SkillRatingWidget.h"
#include "screens/widgets/LocalisedText.h"

#include <algorithm>

namespace Tandor {

void TierRatingWidget::Setup(const std::vector<Medal>& medals, const std::vector<int>& skillRatings,
                             int requiredDriverLevel, bool showSkillRating) {
    // The shortest list sets the limit, so no index runs past an end: 4 slots, 3 medals and 5
    // ratings fill slots 0 to 2.
    const size_t count = std::min({_medalSlots.size(), medals.size(), skillRatings.size()});
    for (size_t i = 0; i < count; ++i)
        if (SkillRatingWidget* slot = _medalSlots[i].TryGet())
            slot->Setup(medals[i], skillRatings[i], showSkillRating);
    if (_requiredDriverLevel) _requiredDriverLevel->SetParameter(float(requiredDriverLevel), 0);
    // Setup ends in the unlocked look, so a caller that wants the tier locked must call SetLocked
    // after it, not before.
    if (_tierLockPlayablesController) _tierLockPlayablesController->Play(UnlockedAnimationState);
}

void TierRatingWidget::SetLocked() {
    if (_tierLockPlayablesController) _tierLockPlayablesController->Play(LockedAnimationState);
}

void TierRatingWidget::SetUnlocked() {
    if (_tierLockPlayablesController) _tierLockPlayablesController->Play(UnlockedAnimationState);
}

void TierRatingWidget::ToggleSkillRating(bool show) {
    // This also reaches slots that Setup skipped; they redraw from whatever medal and rating they
    // last stored.
    for (const auto& slot : _medalSlots)
        if (SkillRatingWidget* widget = slot.TryGet()) widget->ToggleSkillRating(show);
}

// Gives null for a value other than the three medals, so callers must check the result before
// using it.
Engine::UISprite* TierRatingWidget::GetMedalSprite(Medal medal) const {
    switch (medal) {
    case Medal::Bronze:
        return _bronzeSprite.TryGet();
    case Medal::Silver:
        return _silverSprite.TryGet();
    case Medal::Gold:
        return _goldSprite.TryGet();
    default:
        return nullptr;
    }
}

std::string TierRatingWidget::GetMedalString(Medal medal) {
    switch (medal) {
    case Medal::Bronze:
        return BronzeStringId;
    case Medal::Silver:
        return SilverStringId;
    case Medal::Gold:
        return GoldStringId;
    default:
        // An empty id stands for no medal text.
        return {};
    }
}

void TierRatingWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(LockedAnimationState, "_tierLockPlayablesController")
        .Clip(UnlockedAnimationState, "_tierLockPlayablesController");
}

void TierRatingWidget::Describe(Engine::FieldTable<TierRatingWidget>& fields) {
    fields.Add("_tierLockPlayablesController", &TierRatingWidget::_tierLockPlayablesController);
    fields.Add("_medalSlots", &TierRatingWidget::_medalSlots);
    fields.Add("_requiredDriverLevel", &TierRatingWidget::_requiredDriverLevel);
    fields.Add("_bronzeSprite", &TierRatingWidget::_bronzeSprite);
    fields.Add("_silverSprite", &TierRatingWidget::_silverSprite);
    fields.Add("_goldSprite", &TierRatingWidget::_goldSprite);
}

} // namespace Tandor
