/*
 * Runs the two cells and the points counter through a gain of points. Setup must come first, as it
 * fills the cells and records the level and the points per level that Animate works from. Within a
 * level, Animate only moves the current bar. On a level-up it fills that bar, scrolls to the next
 * cell, lights it, raises OnLevelUp and holds until ResumeLevelUp, then fills the new bar.
 */
#include "screens/race/DriverWidget.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "framework/ui/ScrollToTarget.h"
#include "screens/race/DriverLevelPanelWidget.h"
#include "screens/widgets/CounterText.h"

#include <cmath>

namespace Tandor {

float DriverWidget::FillFor(int pointsToNextLevel) const {
    // A zero points-per-level reads as a full level rather than a division by zero.
    if (mPointsPerLevel <= 0) return 1;
    // With 100 points a level and 30 to go, the bar stands at 0.7. The clamp makes more than a
    // level to go read as empty, and a negative remainder as full.
    return 1 - Engine::Mathf::Clamp01(static_cast<float>(pointsToNextLevel) /
                                      static_cast<float>(mPointsPerLevel));
}

void DriverWidget::SetupCell(const Engine::Handle<DriverLevelPanelWidget>& cell, int level, int playerLevel,
                             float fill) {
    if (!cell) return;
    auto at = mTierRewards.find(level);
    if (at == mTierRewards.end())
        cell->Setup(level, playerLevel, fill, -1, {}, {});
    else
        cell->Setup(level, playerLevel, fill, at->second.TierIndex, at->second.Sprite,
                    at->second.LocalisedText);
}

void DriverWidget::Setup(const std::map<int, DriverTierReward>& tierRewards, int driverLevel,
                         int driverPoints, int pointsToNextLevel, int pointsPerLevel) {
    mTierRewards = tierRewards;
    mCurrentDriverLevel = driverLevel;
    mPointsPerLevel = pointsPerLevel;
    mLevelUpPaused = false;
    // Stopped before the cells are filled again, or the old animation would go on writing its own
    // fills, points and level over the new ones.
    if (mAnimation.IsRunning()) StopTask(mAnimation);
    mAnimation = {};
    if (_scrollRect) _scrollRect->SetHorizontalNormalizedPosition(0);
    SetupCell(_currentLevel, driverLevel, driverLevel, FillFor(pointsToNextLevel));
    // One level above the player's, so the cell starts empty and unlit, which is the state
    // AnimateIn needs.
    SetupCell(_nextLevel, driverLevel + 1, driverLevel, 0);
    if (_driverPoints) _driverPoints->SnapTo(static_cast<float>(driverPoints));
}

void DriverWidget::AnimateTo(int driverLevel, int driverPoints, int pointsToNextLevel, float duration) {
    if (mAnimation.IsRunning()) return;
    mAnimation = StartTask(Animate(driverLevel, driverPoints, pointsToNextLevel, duration));
}

Engine::Task DriverWidget::Animate(int driverLevel, int driverPoints, int pointsToNextLevel, float duration) {
    const float target = FillFor(pointsToNextLevel);
    if (driverLevel <= mCurrentDriverLevel) {
        if (_driverPoints) _driverPoints->CountTo(static_cast<float>(driverPoints), duration);
        if (_currentLevel) co_await _currentLevel->AnimateTo(target, duration);
    } else {
        const float half = duration / 2;
        const int perLevel = mPointsPerLevel > 0 ? mPointsPerLevel : 1;
        // Integer division rounds down to a whole number of levels: 250 points at 100 a level give
        // 200. The counter stops there for the first half and covers the last 50 in the second.
        const int levelStart = driverPoints / perLevel * perLevel;
        if (_driverPoints) _driverPoints->CountTo(static_cast<float>(levelStart), half);
        // The await makes the bar fill up before the strip scrolls; the counter runs alongside it.
        if (_currentLevel) co_await _currentLevel->AnimateTo(1, half);
        if (_scrollRect) co_await Vantle::ScrollToTarget(*_scrollRect, 1, 10, 0.01f);
        if (_nextLevel) co_await _nextLevel->AnimateIn();
        // Raised before the event, so a listener that calls ResumeLevelUp straight away is not
        // overwritten and the loop below ends at once.
        mLevelUpPaused = true;
        OnLevelUp.Invoke();
        while (mLevelUpPaused)
            co_await Engine::NextFrame();
        if (_driverPoints) _driverPoints->CountTo(static_cast<float>(driverPoints), half);
        if (_nextLevel) co_await _nextLevel->AnimateTo(target, half);
    }
    // CountTo is not awaited, so this makes sure the final number stands when the task ends, even
    // if a cell was missing and nothing was waited for.
    if (_driverPoints) _driverPoints->SnapTo(static_cast<float>(driverPoints));
    // The cells keep the levels Setup gave them, so showing another level-up takes a new Setup.
    mCurrentDriverLevel = driverLevel;
}

void DriverWidget::Describe(Engine::FieldTable<DriverWidget>& fields) {
    fields.Add("_scrollRect", &DriverWidget::_scrollRect);
    fields.Add("_currentLevel", &DriverWidget::_currentLevel);
    fields.Add("_nextLevel", &DriverWidget::_nextLevel);
    fields.Add("_driverPoints", &DriverWidget::_driverPoints);
}

} // namespace Tandor
