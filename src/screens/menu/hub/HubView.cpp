/*
 * Shows the driver's progress and keeps the level strip and its scrollbar in step. Setup stores
 * the data, measures the strip and starts a task that measures again after layout and moves to the
 * player's level. From then on each late update copies the strip's position to the bar, while a
 * drag or press on the bar moves the strip. The bar runs from 0 to 1 and the strip by cell from 0
 * to `mScrollbarDomain`, so values are converted between the two. Outside the cells, texts get
 * only ids and values here; the caller must localise the view afterwards.
 */
#include "screens/menu/hub/HubView.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/ScrollToTarget.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/DriverLevelPanelWidget.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

// With 5 of 21 levels visible the domain is 1 - 4/20 = 0.8 and the step 1/16 = 0.0625: sixteen
// steps bring level 17 to the left edge and level 21 to the right one.
HubView::StripMetrics HubView::MetricsFor(int visibleCells, int maxDisplayedLevel) {
    StripMetrics metrics;
    // Fewer levels than fit, or a single one: nothing to scroll, and no division by zero.
    if (maxDisplayedLevel <= 1 || maxDisplayedLevel - visibleCells <= 0) {
        // A domain of 0, when several levels all fit, keeps the strip at its start and makes the
        // late update leave the bar alone.
        metrics.ScrollbarDomain = maxDisplayedLevel <= 1 ? 1.0f : 0.0f;
        metrics.PercentPerLevel = 1;
        return metrics;
    }
    metrics.ScrollbarDomain = 1.0f - float(visibleCells - 1) / float(maxDisplayedLevel - 1);
    metrics.PercentPerLevel = 1.0f / float(maxDisplayedLevel - visibleCells);
    return metrics;
}

void HubView::OnCreated() {
    Vantle::UIAnimatedView::OnCreated();
    if (_viewScrollbar)
        _viewScrollbar->ValueChanged.Add(*this, [this](float value) { OnScrollbarValueChanged(value); });
}

void HubView::UpdateLevel(int points, int pointsToNextLevel, int xpPerLevel, int level) {
    // With 150 points left of 1000 per level the fill is 0.85. The lower bound of 1 avoids a
    // division by zero, and the clamp covers a level that needs more points than `xpPerLevel`.
    mCurrentLevelFill =
        1.0f - std::clamp(float(pointsToNextLevel) / float(std::max(1, xpPerLevel)), 0.0f, 1.0f);
    mPlayerCurrentLevel = level;
    if (_pointsText) _pointsText->SetParameter(float(points), 0);
    if (_pointsToNextLevelText) _pointsToNextLevelText->SetParameter(float(pointsToNextLevel), 0);
    if (_levelText) _levelText->SetParameter(float(level), 0);
    if (_progressBar) _progressBar->SetValue(mCurrentLevelFill, false);
}

void HubView::Setup(const std::map<int, TitleData::TierRewardLevel>& tierRewardLevels, int points,
                    int pointsToNextLevel, int xpPerLevel, int level, int maxDisplayedLevel) {
    mRewardLevels = tierRewardLevels;
    mRewardSprites.clear();
    // Inside the loop `level` is the reward's level and hides the parameter, the player's level,
    // which is used again below.
    for (const auto& [level, reward] : mRewardLevels) {
        if (reward.Sprite.empty()) continue;
        // The title data may name a picture the content lacks: that cell shows its level alone.
        if (Engine::Resources::Locations<Engine::UISprite>(reward.Sprite).empty()) {
            Engine::Log::Warning("Hub: no picture at \"" + reward.Sprite + "\" for the reward of level " +
                                 std::to_string(level) + ".");
            continue;
        }
        mRewardSprites[level] = Engine::Resources::Load<Engine::UISprite>(reward.Sprite);
    }
    UpdateLevel(points, pointsToNextLevel, xpPerLevel, level);
    mMaxDisplayedLevel = maxDisplayedLevel;
    MeasureStrip();
    ShowNoRank();
    // An older setup still waiting for its frames would otherwise move the strip as well.
    if (mSetupTask.IsRunning()) StopTask(mSetupTask);
    mSetupTask = StartTask(ScrollToLevel());
}

void HubView::MeasureStrip() {
    int visible = 1;
    if (Engine::RectTransform* cell = _scrollViewRect.TryGet()) {
        Engine::RectTransform* parent = cell->ParentRect();
        const float width = cell->Rect().Width;
        // A viewport of 1000 with cells of 180 shows 5 whole cells. An unknown or zero width
        // counts as one cell, so the width is never divided by zero.
        if (parent && width > 0) visible = std::max(1, int(std::floor(parent->Rect().Width / width)));
    }
    const StripMetrics metrics = MetricsFor(visible, mMaxDisplayedLevel);
    mScrollbarDomain = metrics.ScrollbarDomain;
    mPercentPerLevel = metrics.PercentPerLevel;
    // The handle is as long as the share of the levels in view.
    if (_viewScrollbar && mMaxDisplayedLevel > 0)
        _viewScrollbar->SetSize(std::min(1.0f, float(visible) / float(mMaxDisplayedLevel)));
}

Engine::Task HubView::ScrollToLevel() {
    // Sizes settle in the layout of the frame: both waits let it run, and the first visit
    // measures the strip only then.
    co_await Engine::EndOfFrame();
    MeasureStrip();
    // With a step of 0.0625, level 9 gives 0.5, and a domain of 0.8 then puts the strip at 0.4,
    // with level 9 at the left edge of 21. Level 20 would give 1.1875 and is clamped to 1, the end
    // of the strip.
    const float size = Engine::Mathf::Clamp01(mPercentPerLevel * float(mPlayerCurrentLevel - 1));
    if (_progressScrollbar) _progressScrollbar->SetSize(size);
    co_await Engine::EndOfFrame();
    SetStripPosition(Engine::Mathf::Clamp01(mScrollbarDomain * size));
}

float HubView::StripPosition() const {
    return ScrollRect ? ScrollRect->HorizontalNormalizedPosition() * mScrollbarDomain : 0;
}

// The inverse of the scaling in StripPosition: 0.4 in a domain of 0.8 is 0.5 for the scroll view.
// A domain of 0 has nothing to scroll and gives 0.
float HubView::ScrollPositionFor(float stripPosition) const {
    return mScrollbarDomain > 0 ? Engine::Mathf::Clamp01(stripPosition / mScrollbarDomain) : 0;
}

void HubView::SetStripPosition(float stripPosition) {
    if (ScrollRect) ScrollRect->SetHorizontalNormalizedPosition(ScrollPositionFor(stripPosition));
}

void HubView::SetupCell(Engine::RectTransform& cell, int cellIndex) const {
    auto* widget = cell.GetSceneObject().GetComponentInChildren<DriverLevelPanelWidget>(true);
    if (!widget) return;
    const int level = cellIndex + 1;
    auto at = mRewardLevels.find(level);
    if (at == mRewardLevels.end()) {
        // A level without a reward gets tier -1, no picture and no text, so a reused cell does not
        // keep those of its former level.
        widget->Setup(level, mPlayerCurrentLevel, mCurrentLevelFill, -1, {}, {});
        MenuStrings::LocaliseBranch(cell.GetSceneObject());
        return;
    }
    auto picture = mRewardSprites.find(level);
    // A reward without a loaded picture still shows its tier and text.
    Engine::Handle<Engine::UISprite> sprite = picture != mRewardSprites.end() ? picture->second : nullptr;
    widget->Setup(level, mPlayerCurrentLevel, mCurrentLevelFill, at->second.TierIndex, sprite,
                  at->second.LocalisedText);
    MenuStrings::LocaliseBranch(cell.GetSceneObject());
}

void HubView::ShowRank(float rating, int rank, int maximumRank) {
    if (_rankPercentageText) {
        // The id is set again with the values because ShowNoRank may have replaced it.
        _rankPercentageText->SetStringId(RatingStringId);
        _rankPercentageText->SetParameters({rating});
    }
    if (_rankText) {
        _rankText->SetStringId(RankXYStringId);
        _rankText->SetParameters({float(rank), float(maximumRank)});
    }
}

void HubView::ShowNoRank() {
    if (_rankPercentageText) _rankPercentageText->SetStringId(NAStringId);
    if (_rankText) _rankText->SetStringId(NAStringId);
}

void HubView::ScrollTo(float target) {
    if (mScrollTask.IsRunning()) StopTask(mScrollTask);
    // Stored before the task starts, because the bar's listener compares against it while the
    // scroll runs.
    mScrollbarTargetValue = target;
    mScrollTask = StartTask(AnimateScroll(target));
}

Engine::Task HubView::AnimateScroll(float target) {
    if (!ScrollRect) co_return;
    // The target is a bar value; it is scaled to a position by cell, then to the scroll view's
    // own.
    co_await Vantle::ScrollToTarget(
        *ScrollRect, ScrollPositionFor(Engine::Mathf::Clamp01(mScrollbarDomain * target)), 10.0f, 0.01f);
}

void HubView::OnScrollbarValueChanged(float value) {
    // Changes made while the two are being synchronised are ignored, or strip and bar would keep
    // answering each other.
    if (mSyncing || !ScrollRect) return;
    if (mScrollTask.IsRunning()) {
        // The animated scroll moves the bar itself; only a real drag away stops it.
        if (std::abs(value - mScrollbarTargetValue) <= mPercentPerLevel) return;
        StopTask(mScrollTask);
    }
    mSyncing = true;
    SetStripPosition(Engine::Mathf::Clamp01(mScrollbarDomain * value));
    mSyncing = false;
}

// Looks for a touch that began on the bar and scrolls to the level step nearest to it. Only the
// first such touch counts.
void HubView::PollScrollbarPress() {
    Engine::Scrollbar* bar = _viewScrollbar.TryGet();
    if (!bar || !bar->IsInteractable() || !Enabled() || !Interactable()) return;
    Engine::UISystem& ui = Engine::UISystem::Main();
    const Engine::Input& input = ui.Input().Source ? *ui.Input().Source : Engine::Input::Main();
    auto& rect = bar->GetRect();
    for (const Engine::Touch& touch : input.Touches()) {
        if (touch.Phase != Engine::TouchPhase::Began || !rect.ContainsScreenPoint(touch.Position)) continue;
        // Only a press the bar itself takes: nothing may lie over it.
        Engine::Graphic* hit = ui.Raycast(touch.Position);
        if (!hit || !hit->GetSceneObject().GetTransform().IsChildOf(bar->GetSceneObject().GetTransform()))
            continue;
        const Engine::UIRect local = rect.Rect();
        // Both are divisors below.
        if (local.Width <= 0 || mPercentPerLevel <= 0) continue;
        // Subtracting the rect's left edge makes the result independent of its origin: for a bar
        // 400 wide starting at -200, a local 0 is the middle, 0.5.
        const float x =
            Engine::Mathf::Clamp01((rect.ScreenToLocal(touch.Position).x - local.X) / local.Width);
        // Snaps to whole levels: 0.3 with a step of 0.0625 is 4.8 steps, rounded to 5, so the
        // target is 0.3125.
        ScrollTo(Engine::Mathf::Clamp01(std::round(x / mPercentPerLevel) * mPercentPerLevel));
        return;
    }
}

void HubView::LateUpdate() {
    Vantle::UIAnimatedView::LateUpdate();
    PollScrollbarPress();
    if (!ScrollRect || !_viewScrollbar || mScrollbarDomain <= 0) return;
    // The bar follows the strip, and the strip stays within the bar's domain.
    mSyncing = true;
    const float value = Engine::Mathf::Clamp01(StripPosition() / mScrollbarDomain);
    _viewScrollbar->SetValue(value, false);
    const float position = Engine::Mathf::Clamp01(mScrollbarDomain * value);
    // A strip pulled past its end, say to 0.84 in a domain of 0.8, is put back to 0.8. The
    // tolerance keeps rounding errors from moving it every frame.
    if (std::abs(position - StripPosition()) > 1e-4f) SetStripPosition(position);
    mSyncing = false;
}

// Lists only the handles; the state names and string ids are not in this table.
void HubView::Describe(Engine::FieldTable<HubView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ScrollRect", &HubView::ScrollRect);
    fields.Add("InfoButton", &HubView::InfoButton);
    fields.Add("RaceButton", &HubView::RaceButton);
    fields.Add("LeaderboardButton", &HubView::LeaderboardButton);
    fields.Add("_pointsText", &HubView::_pointsText);
    fields.Add("_pointsToNextLevelText", &HubView::_pointsToNextLevelText);
    fields.Add("_levelText", &HubView::_levelText);
    fields.Add("_rankPercentageText", &HubView::_rankPercentageText);
    fields.Add("_rankText", &HubView::_rankText);
    fields.Add("_progressBar", &HubView::_progressBar);
    fields.Add("_scrollViewRect", &HubView::_scrollViewRect);
    fields.Add("_viewScrollbar", &HubView::_viewScrollbar);
    fields.Add("_progressScrollbar", &HubView::_progressScrollbar);
}

} // namespace Tandor
