/// The hub, first screen of the menu: the driver's points and level, the points to the next level,
/// a strip of driver levels with the tiers they open, the rank on the experience leaderboard with
/// the rating it earns, and the ways to race and to the leaderboards.
#pragma once
#include "engine/core/Vector.h"
#include "engine/scene/Task.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/Slider.h"
#include "framework/ui/UIAnimatedView.h"
#include "gamedata/title/TitleData.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"
#include "screens/widgets/RecyclingScrollRect.h"

#include <map>

namespace Tandor {

class HubView : public Vantle::UIAnimatedView {
public:
    Engine::Handle<RecyclingScrollRect> ScrollRect; ///< The strip of driver-level cells.
    Engine::Handle<PlayablesButton> InfoButton, RaceButton, LeaderboardButton;
    Engine::Handle<LocalisedText> _pointsText, _pointsToNextLevelText, _levelText, _rankPercentageText,
        _rankText;
    Engine::Handle<Engine::Slider> _progressBar; ///< The fill towards the next level, 0 to 1.
    /// One cell's width inside the strip's viewport: how many cells show at once.
    Engine::Handle<Engine::RectTransform> _scrollViewRect;
    Engine::Handle<Engine::Scrollbar> _viewScrollbar;     ///< Dragged by the player.
    Engine::Handle<Engine::Scrollbar> _progressScrollbar; ///< Shows how far along the levels the player is.

    std::string DefaultState = "Default";
    std::string LockState = "Locked";
    std::string RatingStringId = "NUMBER_X";
    std::string RankXYStringId = "NUMBER_RANK_X_Y";
    std::string NAStringId = "NOT_AVAILABLE_SHORT";

    std::map<int, TitleData::TierRewardLevel> mRewardLevels;        ///< By driver level.
    std::map<int, Engine::Handle<Engine::UISprite>> mRewardSprites; ///< The pictures content has.
    float mScrollbarTargetValue = 0;                                ///< 0 to 1, of an animated scroll.
    float mCurrentLevelFill = 1;                                    ///< 0 to 1 of the current level.
    float mPercentPerLevel = 0.1f;                                  ///< Scrollbar value per level.
    float mScrollbarDomain = 1; ///< The strip position at scrollbar value 1.
    int mPlayerCurrentLevel = 1;

    /// `pointsToNextLevel` and `xpPerLevel` in points; `maxDisplayedLevel` is the strip's length.
    void Setup(const std::map<int, TitleData::TierRewardLevel>& tierRewardLevels, int points,
               int pointsToNextLevel, int xpPerLevel, int level, int maxDisplayedLevel);
    /// The level and its fill after a change of the player's points; the strip is not moved.
    void UpdateLevel(int points, int pointsToNextLevel, int xpPerLevel, int level);
    void ShowRank(float rating, int rank, int maximumRank);
    void ShowNoRank();
    /// Fills one cell of the strip with level `cellIndex` + 1.
    void SetupCell(Engine::RectTransform& cell, int cellIndex) const;
    /// Scrolls the strip smoothly so that the scrollbar comes to `target` (0 to 1).
    void ScrollTo(float target);
    bool Scrolling() const { return mScrollTask.IsRunning(); }
    /// Where the strip is by cell: 0 with the first level at its left edge, 1 would put the last
    /// there; the strip stops at the bar's domain, with the last level at its right edge.
    float StripPosition() const;
    void SetStripPosition(float stripPosition);

    /// Cells visible at once, and the scrollbar's domain and step that follow from them.
    struct StripMetrics {
        float ScrollbarDomain = 1, PercentPerLevel = 0.1f;
    };
    static StripMetrics MetricsFor(int visibleCells, int maxDisplayedLevel);

    static void Describe(Engine::FieldTable<HubView>& fields);

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    Engine::Task ScrollToLevel();
    Engine::Task AnimateScroll(float target);
    void OnScrollbarValueChanged(float value);
    void PollScrollbarPress();
    void MeasureStrip();
    /// The scroll view's own normalised position for a position by cell.
    float ScrollPositionFor(float stripPosition) const;

    Engine::TaskHandle mSetupTask, mScrollTask;
    int mMaxDisplayedLevel = 1;
    bool mSyncing = false; ///< Set while the strip and scrollbar are moved together.
};

} // namespace Tandor
