/// The two-cell driver level strip, current level and next, with the driver's points: set up for
/// a glance, or animated through points just earned and a level-up that waits for its splash.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <map>

namespace Engine {
class ScrollRect;
class UISprite;
} // namespace Engine

namespace Tandor {

class CounterText;
class DriverLevelPanelWidget;

/// What a level's tier reward shows.
struct DriverTierReward {
    int TierIndex = -1;
    Engine::Handle<Engine::UISprite> Sprite;
    std::string LocalisedText; ///< Already in the player's language.
};

class DriverWidget : public Engine::Component {
public:
    Engine::Event<> OnLevelUp;

    Engine::Handle<Engine::ScrollRect> _scrollRect;
    Engine::Handle<DriverLevelPanelWidget> _currentLevel, _nextLevel;
    Engine::Handle<CounterText> _driverPoints;

    /// `tierRewards` is keyed by level; points are whole driver points, above 0 per level.
    void Setup(const std::map<int, DriverTierReward>& tierRewards, int driverLevel, int driverPoints,
               int pointsToNextLevel, int pointsPerLevel);
    /// Ignored while an animation runs. Seconds.
    void AnimateTo(int driverLevel, int driverPoints, int pointsToNextLevel, float duration);
    void ResumeLevelUp() { mLevelUpPaused = false; }

    bool Animating() const { return mAnimation.IsRunning(); }
    bool LevelUpPaused() const { return mLevelUpPaused; }
    int CurrentDriverLevel() const { return mCurrentDriverLevel; }

    static void Describe(Engine::FieldTable<DriverWidget>& fields);

private:
    float FillFor(int pointsToNextLevel) const;
    void SetupCell(const Engine::Handle<DriverLevelPanelWidget>& cell, int level, int playerLevel,
                   float fill);
    Engine::Task Animate(int driverLevel, int driverPoints, int pointsToNextLevel, float duration);

    std::map<int, DriverTierReward> mTierRewards;
    Engine::TaskHandle mAnimation;
    bool mLevelUpPaused = false;
    int mCurrentDriverLevel = 0;
    int mPointsPerLevel = 1;
};

} // namespace Tandor
