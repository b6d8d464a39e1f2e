/// The post-race time line: qualifying at the left, bronze, silver and gold, then the legends area
/// up to the track's fastest time, with flags for the run, the personal best and the legend, bars
/// for the bests and for the run's gain, and the tally that walks from qualifying to the session's
/// best, stopping on each new medal to count its points. The post-race view only calls it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewComponent.h"
#include "screens/race/ProgressionLineScale.h"
#include "screens/race/ProgressionTally.h"

#include <array>
#include <span>
#include <string>

namespace Engine {
class RectTransform;
class ScrollRect;
class UIImage;
} // namespace Engine
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class CounterText;
class ProgressionLineFlag;
class ProgressionLineMedal;
class TimeText;

class ProgressionLineWidget : public Vantle::UIViewComponent, public Vantle::IContentNeeds {
public:
    static constexpr const char* WorldRecordDefaultAnimation = "State_Default";
    static constexpr const char* WorldRecordTransitionAnimation = "Transition_DefaultToTrackLegend";
    static constexpr const char* WorldRecordStateAnimation = "State_TrackLegend";
    static constexpr const char* WorldRecordParallaxAnimation = "Parallax";

    Engine::Handle<Engine::ScrollRect> _scrollRect;
    Engine::Handle<TimeText> _qualifyTime;
    Engine::Handle<ProgressionLineMedal> _bronze, _silver, _gold;
    /// Layout rectangles, children of the legends container anchored on one x point each.
    Engine::Handle<Engine::RectTransform> _qualifyCapRect, _bronzeMedalRect, _silverMedalRect, _goldMedalRect,
        _trackLegendsCapRect;
    /// Bars, children of the legends container anchored at its left with their pivot on the left.
    Engine::Handle<Engine::RectTransform> _sessionBestLine, _cashOutLine, _personalBestLine, _deltaLine;
    Engine::Handle<Engine::UIImage> _deltaLineImage;
    Engine::Color _deltaLineSuccess{0.24f, 0.86f, 0.59f, 1};
    Engine::Color _deltaLineFailed{1, 0.3f, 0.43f, 1};
    Engine::Color _deltaLineClaim{1, 0.79f, 0.24f, 1};
    Engine::Handle<ProgressionLineFlag> _currentRunFlag, _personalBestFlag, _worldRecordFlag;
    /// The line's content inside the scroll view; it grows to the left when the legends area opens.
    Engine::Handle<Engine::RectTransform> _trackLegendsContainer;
    Engine::Handle<Vantle::PlayablesController> _trackLegendPlayable;
    Engine::Handle<Vantle::PlayablesController> _trackLegendParallaxPlayable;

    float _medalSequenceStartDelaySeconds = 0.5f;
    float _medalSequenceEndDelaySeconds = 0.5f;
    float _medalSequenceDurationSeconds = 1;
    float _cashOutPointsSequenceAnimationDuration = 1;
    float _cashOutNoPointsSequenceAnimationDuration = 0.5f;
    float _cashOutPointsSequenceWRAnimationDuration = 3;
    float _cashOutNoPointsSequenceWRAnimationDuration = 1.5f;
    float _cashOutActionDelaySeconds = 0.5f;
    float _worldRecordSequenceDelaySeconds = 1;
    float _trackLegendsCollapsedWidth = 1884; ///< Layout units.
    float _trackLegendsExpandedWidth = 3100;  ///< Layout units.
    float _trackLegendsExpandAnimationDuration = 1;

    /// Times in milliseconds, any value not above 0 meaning none; three medals, bronze first.
    void Setup(int sessionStartPersonalBest, int sessionPersonalBest, int previousPersonalBest,
               int personalBestTime, int currentRunTime, bool wasPBRun, int worldRecordTime,
               const std::string& worldRecordName, int qualifyingTime, std::span<const int> medalTimes,
               std::span<const int> medalPoints);

    /// Starts the prepared legends sequence, if the run opened the legends area.
    void BeginAnimateWorldRecord();
    void SkipWorldRecordSequence() { mSkipWorldRecordSequence = true; }
    void SkipTallySequence() { mSkipTallySequence = true; }
    /// Starts the tally on the first call; later calls give the same one back.
    Engine::TaskHandle CreateAnimateTallyCoroutine(int sessionStartPersonalBest, int sessionBestTime,
                                                   CounterText* pointsCounter);
    bool IsTallying() const { return mAnimateTallyCoroutine.IsRunning(); }
    bool HasWorldRecordSequence() const { return mWorldRecordPrepared; }
    bool IsAnimatingWorldRecord() const { return mWorldRecordCoroutine.IsRunning(); }

    Engine::Task AnimateScrollOrSkip(int targetTime, float duration);
    float GetScrollPositionForTime(int targetTime, bool hasClaimed) const;
    float GetXOffsetForTime(int targetTime) const;
    Engine::ScrollRect* ScrollRect() const { return _scrollRect.TryGet(); }

    /// Experience counted so far by the tally.
    int TallyXP() const { return mTally.XPValue(); }
    int TallyTime() const { return mTally.AnimatedTime(); }
    float LegendsWidth() const { return mLegendsWidth; }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<ProgressionLineWidget>& fields);

protected:
    void ComponentUpdate() override;

private:
    struct LegendsPlan {
        int SessionStartBest = -1, SessionBest = -1, DeltaStart = -1, DeltaEnd = -1;
    };

    void RefreshScale();
    void SetLegendsWidth(float width);
    void SetScroll(float position);
    float Scroll() const;
    /// A bar from one time's offset to another's; -1 for both collapses it at offset 0.
    void SetBar(Engine::RectTransform* bar, int from, int to);
    void SetBarUpTo(Engine::RectTransform* bar, int to);
    void ReanchorForLegends();
    Engine::Task AnimateWorldRecord(LegendsPlan plan);
    Engine::Task AnimateTally(int sessionStart, int sessionBest, CounterText* pointsCounter);
    Engine::Task WaitSkippable(float seconds);

    ProgressionLineScale mScale;
    ProgressionTally mTally;
    int mFastestTrackTime = 0, mQualifyingTime = 0;
    std::array<int, 3> mMedalTimes{};
    std::array<int, 3> mMedalPoints{};
    int mPersonalBest = -1, mSessionStartBest = -1, mSessionBest = -1, mLegendTime = -1;
    int mDeltaStart = -1, mDeltaEnd = -1;
    float mLegendsWidth = 0;
    float mLegendsBaseX = 0; ///< The container's x when collapsed.
    bool mBaseKnown = false;
    LegendsPlan mLegendsPlan;
    bool mWorldRecordPrepared = false;
    Engine::TaskHandle mWorldRecordCoroutine;
    Engine::TaskHandle mAnimateTallyCoroutine;
    bool mTallyCreated = false;
    bool mSkipWorldRecordSequence = false;
    bool mSkipTallySequence = false;
    float mWorldRecordCurrentOffset = 0; ///< Last scrollbar value seen by the parallax.
};

} // namespace Tandor
