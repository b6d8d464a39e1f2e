/// The row of track slots on a tier: one medal or rating slot per track, the driver level the
/// tier needs, and its locked or open look.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "gamedata/Globals.h"

#include <string>
#include <vector>

namespace Engine {
class UISprite;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;
class SkillRatingWidget;

class TierRatingWidget : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* LockedAnimationState = "State_Locked";
    static constexpr const char* UnlockedAnimationState = "State_Unlocked";
    static constexpr const char* BronzeStringId = "MEDAL_BRONZE";
    static constexpr const char* SilverStringId = "MEDAL_SILVER";
    static constexpr const char* GoldStringId = "MEDAL_GOLD";

    Engine::Handle<Vantle::PlayablesController> _tierLockPlayablesController;
    std::vector<Engine::Handle<SkillRatingWidget>> _medalSlots; ///< One per track of the tier.
    Engine::Handle<LocalisedText> _requiredDriverLevel;         ///< Parameter 0.
    Engine::Handle<Engine::UISprite> _bronzeSprite, _silverSprite, _goldSprite;

    /// Slots that both lists reach are set; the others keep what they showed.
    void Setup(const std::vector<Medal>& medals, const std::vector<int>& skillRatings,
               int requiredDriverLevel, bool showSkillRating);
    void SetLocked();
    void SetUnlocked();
    void ToggleSkillRating(bool show);
    Engine::UISprite* GetMedalSprite(Medal medal) const;
    static std::string GetMedalString(Medal medal);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<TierRatingWidget>& fields);
};

} // namespace Tandor
