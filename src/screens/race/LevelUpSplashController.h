/// The driver level-up splash, opened from the post-race screen when the driver strip reaches a
/// new level: the level, and the tier the level opens when it opens one.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "screens/race/ButtonListeners.h"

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

class LevelUpSplashView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    static constexpr const char* IdleStateAnimationName = "State_Idle";
    static constexpr const char* RewardTransitionAnimationName = "Transition_Reward";

    struct Tier {
        Engine::Handle<Engine::UISprite> Sprite; ///< May be unset: the flat art tints a shape.
        Engine::Color Color = Engine::Color::White();
        static void Describe(Engine::FieldTable<Tier>& fields);
    };

    Engine::Handle<Engine::Button> ContinueButton;
    float _animationStartDelay = 0.25f; ///< Seconds after the splash's own clip.
    Engine::Handle<Vantle::PlayablesController> _rewardPlayablesController;
    Engine::Handle<LocalisedText> _levelText;
    Engine::Handle<LocalisedText> _rewardText;
    Engine::Handle<Engine::UIImage> _rewardImage;
    Engine::Handle<Engine::UIImage> _rewardTierImage;
    Engine::Handle<Engine::UIImage> _rewardTierBackgroundImage;
    std::vector<Tier> _tiers;

    /// rewardTier -1 for a level that opens nothing; rewardText is already localised.
    void Setup(int level, int rewardTier, const Engine::UISprite* rewardSprite,
               const std::string& rewardText);
    bool ShowsReward() const { return mShowsReward; }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<LevelUpSplashView>& fields);

private:
    Engine::Task Animate(bool showReward);
    Engine::TaskHandle mCoroutine;
    bool mShowsReward = false;
};

class LevelUpSplashController : public Vantle::UIViewControllerOf<LevelUpSplashView>,
                                public Vantle::IContentNeeds {
public:
    using UIViewControllerOf<LevelUpSplashView>::UIViewControllerOf;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override { needs.Screen(Name); }
    static void Describe(Engine::FieldTable<LevelUpSplashController>& fields) {
        fields.Base<Vantle::UIViewControllerOf<LevelUpSplashView>>();
    }

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override { mButtons.Clear(); }

private:
    ButtonListeners mButtons;
};

/// The transition that opens the level-up splash.
using LevelUpSplashTransition = Vantle::UITransitionToProperties<LevelUpSplashController>;

} // namespace Tandor
