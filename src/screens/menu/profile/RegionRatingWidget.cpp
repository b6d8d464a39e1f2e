/*
 * Shows one region's header and passes tier results on to a fixed list of rows. Setup hides the
 * rows and SetupTier brings back each one that has results, so Setup must come first whenever the
 * region is filled.
 */
#include "screens/menu/profile/RegionRatingWidget.h"

#include "engine//scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/menu/selection/TierRatingWidget.h"

namespace Tandor {

void RegionRatingWidget::Setup(Engine::UISprite* regionImage) {
    ShowSprite(_regionHeaderImage.TryGet(), regionImage);
    // Each region shows exactly its own tiers: rows come back as they are set up.
    for (const auto& row : _tierRatingWidgets)
        if (TierRatingWidget* widget = row.TryGet()) widget->GetSceneObject().SetActive(false);
}

void RegionRatingWidget::SetupTier(int tierIndex, const std::vector<Medal>& medals,
                                   const std::vector<int>& skillRatings, int requiredDriverLevel,
                                   bool showSkillRating) {
    // With three rows, a `tierIndex` of 3 is dropped without a message.
    if (tierIndex < 0 || tierIndex >= int(_tierRatingWidgets.size())) return;
    TierRatingWidget* row = _tierRatingWidgets[size_t(tierIndex)].TryGet();
    if (!row) return;
    row->GetSceneObject().SetActive(true);
    row->Setup(medals, skillRatings, requiredDriverLevel, showSkillRating);
}

// Reaches hidden rows too, so no check of which tiers are in use is needed.
void RegionRatingWidget::ToggleSkillRating(bool show) {
    for (const auto& row : _tierRatingWidgets)
        if (TierRatingWidget* widget = row.TryGet()) widget->ToggleSkillRating(show);
}

void RegionRatingWidget::Describe(Engine::FieldTable<RegionRatingWidget>& fields) {
    fields.Add("_regionHeaderImage", &RegionRatingWidget::_regionHeaderImage);
    // The order of this list decides which row a tier gets, as SetupTier uses the tier's position
    // as the index.
    fields.Add("_tierRatingWidgets", &RegionRatingWidget::_tierRatingWidgets);
}

} // namespace Tandor
