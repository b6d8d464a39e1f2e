/// One region on the profile's medals page: its header picture and one row of track slots per
/// tier of the region.
#pragma once
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "gamedata/Globals.h"

#include <vector>

namespace Engine {
class UIImage;
class UISprite;
} // namespace Engine

namespace Tandor {

class TierRatingWidget;

class RegionRatingWidget : public Engine::Component {
public:
    Engine::Handle<Engine::UIImage> _regionHeaderImage;
    std::vector<Engine::Handle<TierRatingWidget>> _tierRatingWidgets; ///< By tier position in the region.

    void Setup(Engine::UISprite* regionImage);
    /// A tier position without a row is skipped; rows without a tier are hidden.
    void SetupTier(int tierIndex, const std::vector<Medal>& medals, const std::vector<int>& skillRatings,
                   int requiredDriverLevel, bool showSkillRating);
    void ToggleSkillRating(bool show);

    static void Describe(Engine::FieldTable<RegionRatingWidget>& fields);
};

} // namespace Tandor
