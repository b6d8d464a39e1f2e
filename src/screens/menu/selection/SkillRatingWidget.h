/// One track's slot on a tier button or a profile row: its medal, or its skill rating on a
/// coloured legend, by the player's choice.
#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "gamedata/Globals.h"

#include <string>
#include <vector>

namespace Engine {
class UIImage;
class UISprite;
} // namespace Engine
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;

class SkillRatingWidget : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* DefaultStateAnimationName = "State_Default";
    static constexpr const char* MedalStateAnimationName = "State_Medal";
    static constexpr const char* SkillRatingStateAnimationName = "State_SkillRating";
    static constexpr const char* SkillRatingLegendStateAnimationName = "State_SkillRating_Legend";

    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<Engine::UIImage> _medalImage;
    Engine::Handle<LocalisedText> _skillRating;                 ///< Shows the rating as parameter 0.
    std::vector<Engine::Handle<Engine::UISprite>> _medalImages; ///< Bronze, silver, gold.
    Engine::Handle<Engine::UISprite> _qualifyingImage;          ///< For no medal.
    Engine::Handle<Engine::UISprite> _trackLegendImage;         ///< Behind a rating.
    std::vector<Engine::Color> _trackSkillRatingColors;         ///< 11; index 0 the best ratings.
    Engine::Handle<Engine::UIImage> _trackSkillRatingImage;

    Medal mMedal = Medal::None;
    int mTrackSkillRating = -1; ///< −1 none, else 1 to 100.
    Engine::Color mDefaultColor = Engine::Color::White();

    void Setup(Medal medal, int trackSkillRating, bool showSkillRating);
    void ToggleSkillRating(bool showSkillRating);
    /// The legend colour of a rating: 10 − rating / 10, so 100 is colour 0 and 1 to 9 colour 10.
    static int ColorIndex(int trackSkillRating);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<SkillRatingWidget>& fields);

protected:
    void Awake() override;
};

} // namespace Tandor
