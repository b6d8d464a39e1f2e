/// One cell of the driver level strip: the level's number, a bar of the points earned inside that
/// level, and for a level that unlocks a tier, the tier's reward.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/palettes/PaletteColorField.h"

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

class DriverLevelPanelWidget : public Engine::Component {
public:
    struct Tier {
        Engine::Handle<Engine::UISprite> Sprite;
        Vantle::PaletteColorField Color;
        static void Describe(Engine::FieldTable<Tier>& fields);
    };

    static constexpr const char* DownAnimationState = "State_Down";
    static constexpr const char* UpAnimationState = "State_Up";
    static constexpr const char* InactiveLevelAnimationState = "Inactive_Level";
    static constexpr const char* InactiveToActiveTransitionAnimation = "Transition_InactivetoActive_Level";
    static constexpr const char* ActiveLevelAnimationState = "Active_Level";
    static constexpr const char* InactiveRewardAnimationState = "Inactive_Reward";
    static constexpr const char* InactiveToActiveRewardTransitionAnimation =
        "Transition_InactivetoActive_Reward";
    static constexpr const char* ActiveRewardAnimationState = "Active_Reward";

    Engine::Handle<Vantle::PlayablesController> _directionPlayablesController;
    Engine::Handle<Vantle::PlayablesController> _contentPlayablesController;
    Engine::Handle<LocalisedText> _rewardText, _rewardLevelText, _levelText;
    Engine::Handle<Engine::UIImage> _fillImage;
    Engine::Handle<Engine::UIImage> _rewardImage, _rewardTierImage, _rewardTierBackgroundImage;
    std::vector<Tier> _tiers; ///< By tier index.

    /// `currentLevelFill` is 0 to 1 and counts only for the player's own level; `rewardText` is
    /// already localised.
    void Setup(int level, int playerCurrentLevel, float currentLevelFill, int rewardTier,
               const Engine::Handle<Engine::UISprite>& rewardSprite, const std::string& rewardText);

    /// Lights an unlit cell; ends at once for a lit one.
    Engine::Task AnimateIn();
    /// Fills towards `targetFill` over `duration` seconds of scaled time; the kept fill never drops.
    Engine::Task AnimateTo(float targetFill, float duration);

    float CurrentFill() const { return mCurrentFill; }
    bool ShowsReward() const { return mShowsReward; }

    static void Describe(Engine::FieldTable<DriverLevelPanelWidget>& fields);

private:
    void ShowFill(float fill);

    float mCurrentFill = 0; ///< 0 to 1.
    bool mShowsReward = false;
};

} // namespace Tandor
