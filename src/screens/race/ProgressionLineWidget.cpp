/*
 * Lays out the post-race time line and runs its two animated sequences. Setup takes all times in
 * milliseconds, stores them and places the flags and bars through mScale, which turns a time into
 * an x position. BeginAnimateWorldRecord then widens the legends part if Setup prepared that, and
 * CreateAnimateTallyCoroutine replays the session's progress while counting up points. Both
 * sequences use the times and flags Setup left behind, so Setup must come first. The scale depends
 * on the container's width, so anything placed by time has to be placed again after that width
 * changes.
 */
#include "screens/race/ProgressionLineWidget.h"

#include "engine/core/Mathf.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "framework/ui/PlayablesController.h"
#include "gamedata/Globals.h"
#include "screens/race/ProgressionLineFlag.h"
#include "screens/race/ProgressionLineMedal.h"
#include "screens/widgets/CounterText.h"
#include "screens/widgets/TimeText.h"

#include <algorithm>

namespace Tandor {

using Direction = ProgressionLineFlag::FlagDirection;

namespace {

// A list with fewer than three entries leaves the remaining medals at 0 instead of reading past
// its end.
int At(std::span<const int> values, size_t index) {
    return index < values.size() ? values[index] : 0;
}

/// Left and right edge of a rectangle anchored on one x point of a parent of the given width.
std::pair<float, float> Edges(const Engine::RectTransform* rect, float parentWidth) {
    // A missing rectangle collapses to a point at 0. For example, an anchor of 0.5 in a parent
    // 1000 wide, a position of 20, a pivot of 0.5 and a size of 100 give 500 + 20 - 50 = 470 for
    // the left edge and 570 for the right.
    if (!rect) return {0, 0};
    float left =
        rect->AnchorMin.x * parentWidth + rect->AnchoredPosition.x - rect->Pivot.x * rect->SizeDelta.x;
    return {left, left + rect->SizeDelta.x};
}

} // namespace

float ProgressionLineWidget::GetXOffsetForTime(int targetTime) const {
    return mScale.XOffsetForTime(targetTime);
}

float ProgressionLineWidget::GetScrollPositionForTime(int targetTime, bool hasClaimed) const {
    return mScale.ScrollPositionForTime(targetTime, hasClaimed);
}

// Copies the times and measures the caps and medals against mLegendsWidth. It has to run after
// either changes; Setup gets it through SetLegendsWidth, which is why the times are stored before
// that call.
void ProgressionLineWidget::RefreshScale() {
    mScale.QualifyingTime = mQualifyingTime;
    mScale.MedalTimes = mMedalTimes;
    mScale.FastestTrackTime = mFastestTrackTime;
    float width = mLegendsWidth;
    mScale.QualifyCapRight = Edges(_qualifyCapRect.TryGet(), width).second;
    const Engine::Handle<Engine::RectTransform>* medals[] = {&_bronzeMedalRect, &_silverMedalRect,
                                                             &_goldMedalRect};
    for (size_t i = 0; i < 3; ++i) {
        auto [left, right] = Edges(medals[i]->TryGet(), width);
        mScale.MedalLeft[i] = left;
        mScale.MedalRight[i] = right;
    }
    mScale.TrackLegendsLeft = Edges(_trackLegendsCapRect.TryGet(), width).first;
}

void ProgressionLineWidget::SetLegendsWidth(float width) {
    mLegendsWidth = width;
    if (Engine::RectTransform* container = _trackLegendsContainer.TryGet()) {
        // The resting x is taken once, before this method first moves the container. Reading it
        // again later would add each shift to the one before.
        if (!mBaseKnown) {
            mLegendsBaseX = container->AnchoredPosition.x;
            mBaseKnown = true;
        }
        container->SizeDelta.x = width;
        // As the scroll view's content its place is the scroll view's to keep.
        if (!_scrollRect || _scrollRect->Content.TryGet() != container)
            container->AnchoredPosition.x = mLegendsBaseX + _trackLegendsCollapsedWidth - width;
        // The scroll that follows measures the new width: from the last layout it would stop
        // short of the fast end by this frame's growth, cutting the flags there.
        Engine::UISystem::Main().RebuildImmediate(*container);
    }
    // Done even without a container, so the scale always picks up the current width and times.
    RefreshScale();
}

void ProgressionLineWidget::SetScroll(float position) {
    if (_scrollRect) _scrollRect->SetHorizontalNormalizedPosition(Engine::Mathf::Clamp01(position));
}

// Without a scroll view the line reads as standing at its left end.
float ProgressionLineWidget::Scroll() const {
    return _scrollRect ? _scrollRect->HorizontalNormalizedPosition() : 0.0f;
}

// Draws from the slower time to the faster one, since x grows as times fall. Ends given the other
// way round would make a negative width, which is cut to 0. A pair of -1 empties the bar.
void ProgressionLineWidget::SetBar(Engine::RectTransform* bar, int from, int to) {
    if (!bar) return;
    float start = from == -1 && to == -1 ? 0 : GetXOffsetForTime(from);
    float end = from == -1 && to == -1 ? 0 : GetXOffsetForTime(to);
    bar->AnchoredPosition.x = start;
    bar->SizeDelta.x = std::max(end - start, 0.0f);
}

// Starts at the left end of the line. A time of 0 or less, or one slower than the qualifying time,
// has offset 0 and so leaves the bar empty.
void ProgressionLineWidget::SetBarUpTo(Engine::RectTransform* bar, int to) {
    if (!bar) return;
    bar->AnchoredPosition.x = 0;
    bar->SizeDelta.x = GetXOffsetForTime(to);
}

void ProgressionLineWidget::Setup(int sessionStartPersonalBest, int sessionPersonalBest,
                                  int previousPersonalBest, int personalBestTime, int currentRunTime,
                                  bool wasPBRun, int worldRecordTime, const std::string& worldRecordName,
                                  int qualifyingTime, std::span<const int> medalTimes,
                                  std::span<const int> medalPoints) {
    // Sequences from an earlier showing work on the same flags, bars and scale, so they are
    // stopped before any of that state is reset.
    StopAllTasks();
    mWorldRecordCoroutine = {};
    mAnimateTallyCoroutine = {};
    // Allows one new tally for this showing; see CreateAnimateTallyCoroutine.
    mTallyCreated = false;
    mWorldRecordPrepared = false;
    mSkipWorldRecordSequence = mSkipTallySequence = false;
    mWorldRecordCurrentOffset = 0;

    const int S = sessionStartPersonalBest, cur = currentRunTime, Q = qualifyingTime;
    mQualifyingTime = Q;
    for (size_t i = 0; i < 3; ++i) {
        mMedalTimes[i] = At(medalTimes, i);
        mMedalPoints[i] = At(medalPoints, i);
    }
    const int M2 = mMedalTimes[2];
    mLegendTime = worldRecordTime;
    // Without a legend the line ends on gold; a best past the legend pushes the end out to it.
    int legend = worldRecordTime > 0 ? worldRecordTime : M2;
    // With a legend of 60000, a best of 58000 puts the fast end at 58000; a best of 61000, or
    // none, leaves it at 60000.
    mFastestTrackTime = personalBestTime <= 0 ? legend : std::min(personalBestTime, legend);
    mSessionStartBest = S;
    mSessionBest = sessionPersonalBest;
    // The clip is started here only so that it is active; ComponentUpdate then sets its time from
    // the scroll position.
    if (_trackLegendParallaxPlayable) _trackLegendParallaxPlayable->Play(WorldRecordParallaxAnimation);
    if (_qualifyTime) _qualifyTime->SetTime(Engine::TimeSpan::FromMilliseconds(std::max(Q, 0)));

    ProgressionLineMedal* medals[] = {_bronze.TryGet(), _silver.TryGet(), _gold.TryGet()};
    // Medals count as earned by the best from before the session, so those won since then stay
    // unearned until the tally pays them. The test S > 0 keeps a missing best (-1) from passing as
    // faster than every medal.
    for (size_t i = 0; i < 3; ++i)
        if (medals[i]) medals[i]->Setup(mMedalTimes[i], mMedalPoints[i], S > 0 && S <= mMedalTimes[i]);

    int pb = personalBestTime;
    // When this run set the best, the flag falls back to the best it replaced; otherwise both
    // flags would stand on the same spot. A run of 60000 that beat 62000 shows the best flag at
    // 62000.
    if (cur > 0 && cur <= pb && wasPBRun) pb = previousPersonalBest;
    mPersonalBest = pb;

    // The legends part opens wide if the displayed best is already at gold or faster. It is left
    // narrow, to be widened by the sequence, when only this run gets there: with gold at 60000, a
    // best of 62000 and a run of 59500 set legendMove.
    bool legendAtStart = pb > 0 && pb <= M2;
    bool legendMove = cur > 0 && !legendAtStart && cur <= M2;

    // Must come before anything is anchored, as it refreshes the scale that all the offsets below
    // are read from.
    SetLegendsWidth(legendAtStart ? _trackLegendsExpandedWidth : _trackLegendsCollapsedWidth);
    // Without a valid run the view goes to the best time instead.
    SetScroll(GetScrollPositionForTime(cur < 0 ? pb : cur, false));
    if (_trackLegendPlayable)
        _trackLegendPlayable->Play(legendAtStart ? WorldRecordStateAnimation : WorldRecordDefaultAnimation);

    if (ProgressionLineFlag* flag = _worldRecordFlag.TryGet()) {
        flag->AnchorAt(GetXOffsetForTime(worldRecordTime));
        // The legend flag is visible from the start only if its part is already open and the
        // legend is faster than gold. Otherwise it is just anchored and keeps its time for
        // AnimateWorldRecord.
        flag->SetupAsWorldRecord(worldRecordName, worldRecordTime,
                                 legendAtStart && worldRecordTime > 0 && worldRecordTime < M2);
    }

    // The two flags get opposite directions: the faster one points forwards and the slower one
    // backwards. With no best to compare with, the run counts as ahead.
    bool runAhead = pb <= 0 || (cur >= 0 && cur < pb);
    Direction pbDirection = runAhead ? Direction::Backwards : Direction::Forwards;
    Direction runDirection = runAhead ? Direction::Forwards : Direction::Backwards;
    if (ProgressionLineFlag* flag = _personalBestFlag.TryGet()) {
        flag->AnchorAt(GetXOffsetForTime(pb));
        // A best that this run has beaten wears the old look. The new-best badge needs the
        // opposite, a best faster than this run that also improved on the one before it, so the
        // two are never set together.
        bool isPrevious = cur > 0 && cur < pb;
        bool newPB = pb > 0 && pb < cur && pb < previousPersonalBest;
        flag->SetupAsPersonalBest(pb, -1, pbDirection, isPrevious, newPB,
                                  newPB && worldRecordTime > 0 && pb < worldRecordTime);
    }

    // The time the run is held against: the faster of the session-start best and the displayed
    // best, or whichever one exists. 62000 and 61000 give 61000; with neither, the value stays at
    // or below 0.
    int R = S > 0 && pb > 0 ? std::min(S, pb) : S > 0 ? S : pb;
    if (ProgressionLineFlag* flag = _currentRunFlag.TryGet()) {
        flag->AnchorAt(GetXOffsetForTime(cur));
        flag->SetupAsCurrentRun(cur, R, runDirection,
                                cur > 0 && worldRecordTime > 0 && cur < worldRecordTime);
    }

    // The cash-out line stays empty until the tally draws it.
    if (_cashOutLine) _cashOutLine->SizeDelta.x = 0;
    SetBarUpTo(_sessionBestLine.TryGet(), sessionPersonalBest);
    SetBarUpTo(_personalBestLine.TryGet(), S);

    // With no time to beat the run counts as a success; otherwise it must match or beat that time
    // and be flagged as a personal-best run. This picks the bar's colour here and the order of its
    // ends below.
    bool success = R < 0 || (cur > 0 && R >= cur && wasPBRun);
    if (_deltaLineImage) _deltaLineImage->TintColor = success ? _deltaLineSuccess : _deltaLineFailed;

    // -1 marks that there is no bar, which ReanchorForLegends checks before drawing it again.
    mDeltaStart = mDeltaEnd = -1;
    // A run that is missing or slower than the qualifying time gets an empty bar and no legends
    // sequence.
    if (cur >= 0 && cur <= Q) {
        // A first run has nothing to be held against but the qualifying time: its whole gain
        // from there is the bar.
        int A = R < 0 ? Q : R;
        // SetBar wants the slower time first. A run of 61000 against 62000 spans 62000 to 61000; a
        // run of 63000 spans 63000 to 62000 in the failed colour.
        if (success) {
            mDeltaStart = A;
            mDeltaEnd = cur;
        } else {
            mDeltaStart = cur;
            mDeltaEnd = A;
        }
        SetBar(_deltaLine.TryGet(), mDeltaStart, mDeltaEnd);
        if (legendMove) {
            // The times are saved because the bars must be redrawn on each frame of the widening,
            // long after Setup has returned.
            mLegendsPlan = {S, sessionPersonalBest, mDeltaStart, mDeltaEnd};
            mWorldRecordPrepared = true;
        }
    } else {
        SetBar(_deltaLine.TryGet(), -1, -1);
    }
}

// Does nothing unless Setup prepared the sequence. The flag is cleared on the first call, so the
// sequence plays at most once per Setup.
void ProgressionLineWidget::BeginAnimateWorldRecord() {
    if (!mWorldRecordPrepared || mWorldRecordCoroutine.IsRunning()) return;
    mWorldRecordPrepared = false;
    mWorldRecordCoroutine = StartTask(AnimateWorldRecord(mLegendsPlan));
}

// Each flag remembers its own time and the bars take theirs from the plan, so everything can be
// placed anew from the scale alone. To be called after each SetLegendsWidth while the legends part
// grows.
void ProgressionLineWidget::ReanchorForLegends() {
    if (auto* flag = _currentRunFlag.TryGet()) flag->AnchorAt(GetXOffsetForTime(flag->Time));
    if (auto* flag = _personalBestFlag.TryGet()) flag->AnchorAt(GetXOffsetForTime(flag->Time));
    if (auto* flag = _worldRecordFlag.TryGet()) flag->AnchorAt(GetXOffsetForTime(flag->Time));
    SetBarUpTo(_personalBestLine.TryGet(), mLegendsPlan.SessionStartBest);
    SetBarUpTo(_sessionBestLine.TryGet(), mLegendsPlan.SessionBest);
    if (mLegendsPlan.DeltaStart >= 0)
        SetBar(_deltaLine.TryGet(), mLegendsPlan.DeltaStart, mLegendsPlan.DeltaEnd);
}

Engine::Task ProgressionLineWidget::AnimateWorldRecord(LegendsPlan plan) {
    // Kept in the member as well, because ReanchorForLegends reads the plan from there.
    mLegendsPlan = plan;
    // The delay is a deadline on the clock, and asking to skip ends it early.
    double until = Engine::Time::Seconds() + _worldRecordSequenceDelaySeconds;
    co_await Engine::WaitUntil(
        [this, until] { return mSkipWorldRecordSequence || Engine::Time::Seconds() >= until; });
    // The player may have left the post-race screen during the delay (race again): the sequence
    // is then for no one, and its clips cannot play on the hidden view.
    if (!ComponentEnabled()) co_return;
    if (_trackLegendPlayable) _trackLegendPlayable->Play(WorldRecordTransitionAnimation);
    float startPosition = Scroll();
    // The floor keeps the division below valid if the duration is set to 0; the widening is then
    // over in about one frame.
    float duration = std::max(_trackLegendsExpandAnimationDuration, 1e-4f);
    float time = 0;
    for (;;) {
        // Skipping jumps to the full duration, so the last pass still sets the final width, scroll
        // and anchors instead of leaving the line half open.
        time = mSkipWorldRecordSequence ? duration : std::min(time + Engine::Time::DeltaTime(), duration);
        float t = time / duration;
        // The order matters: the width refreshes the scale and layout, the scroll is then measured
        // against the new width, and the flags and bars are placed last.
        SetLegendsWidth(Engine::Mathf::Lerp(_trackLegendsCollapsedWidth, _trackLegendsExpandedWidth, t));
        // The scroll moves right by t from where it began and stops at the end: starting from 0.4,
        // it arrives when t is 0.6.
        SetScroll(std::min(1.0f, startPosition + t));
        ReanchorForLegends();
        if (t >= 1) break;
        co_await Engine::NextFrame();
    }
    co_await Engine::NextFrame();
    ReanchorForLegends();
    // The screen may have gone meanwhile; its view plays nothing while it is away.
    if (!ComponentEnabled()) co_return;
    if (_trackLegendPlayable) _trackLegendPlayable->Play(WorldRecordStateAnimation);
    if (auto* flag = _worldRecordFlag.TryGet(); flag && flag->Time > 0 && flag->Time < mMedalTimes[2]) {
        // Set up hidden first, so the body is in its no-time state when the expand clip begins.
        flag->SetupAsWorldRecord({}, flag->Time, false);
        flag->TransitionIn(false);
    }
    // Differs from any scroll position but 0, so the next ComponentUpdate sets the parallax again
    // for the widened line.
    mWorldRecordCurrentOffset = 0;
}

// Waits until a deadline, or until the tally is skipped. The world-record sequence has its own
// skip flag and isn't affected by this one.
Engine::Task ProgressionLineWidget::WaitSkippable(float seconds) {
    double until = Engine::Time::Seconds() + seconds;
    co_await Engine::WaitUntil(
        [this, until] { return mSkipTallySequence || Engine::Time::Seconds() >= until; });
}

// The target is asked for as unclaimed, so it is either end of the scroll view and nothing in
// between. A duration of 0 or a skip bypasses the loop, and with it the division.
Engine::Task ProgressionLineWidget::AnimateScrollOrSkip(int targetTime, float duration) {
    float from = Scroll();
    float to = GetScrollPositionForTime(targetTime, false);
    float elapsed = 0;
    while (!mSkipTallySequence && elapsed < duration) {
        SetScroll(Engine::Mathf::Lerp(from, to, elapsed / duration));
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    // Lands exactly on the target, as the loop stops one step short of it.
    SetScroll(to);
}

// Starts one tally per Setup. Later calls return the same handle, finished or not, and their
// arguments are ignored.
Engine::TaskHandle ProgressionLineWidget::CreateAnimateTallyCoroutine(int sessionStartPersonalBest,
                                                                      int sessionBestTime,
                                                                      CounterText* pointsCounter) {
    if (!mTallyCreated) {
        mTallyCreated = true;
        mAnimateTallyCoroutine =
            StartTask(AnimateTally(sessionStartPersonalBest, sessionBestTime, pointsCounter));
    }
    return mAnimateTallyCoroutine;
}

// S is the best from before the session and B the session's best. The flags are first rearranged
// to show where the player started and what they reached; then mTally moves a time along the line
// frame by frame while the bars, medals and counter follow it. The current-run flag is reused as
// the second marker, so its earlier contents are lost.
Engine::Task ProgressionLineWidget::AnimateTally(int S, int B, CounterText* pointsCounter) {
    const int Q = mQualifyingTime;
    SetScroll(0);
    ProgressionLineFlag* run = _currentRunFlag.TryGet();
    ProgressionLineFlag* best = _personalBestFlag.TryGet();
    if (run) run->TransitionOut(true);
    SetBar(_deltaLine.TryGet(), -1, -1);
    if (_deltaLineImage) _deltaLineImage->TintColor = _deltaLineClaim;

    // Read from the legend flag, where Setup put it; -1 or 0 means there is no legend, and then no
    // time counts as a new one.
    int legendTime = _worldRecordFlag ? _worldRecordFlag->Time : -1;
    auto newLegend = [legendTime](int time) { return legendTime > 0 && time < legendTime; };
    int P = best ? best->Time : -1;
    bool bestMoved = true;
    // The best flag isn't on the session-start best, so the run flag fills the gap: it marks S as
    // the old best if the session improved on it, or B as the session's best if not. With S at
    // 62000 and B at 60000 it stands at 62000, and the best flag is sent to 60000 below.
    if (P != S && S > 0 && run) {
        if (B < S) {
            run->SetupAsPersonalBest(S, -1, Direction::Backwards, true, false, false);
            run->AnchorAt(GetXOffsetForTime(S));
            run->TransitionIn(true);
        } else if (B > S) {
            run->SetupAsSessionBest(B, S);
            run->AnchorAt(GetXOffsetForTime(B));
            run->TransitionIn(true);
        }
    } else if (P == S && S > 0) {
        // The best flag already marks S and stays there, so B goes on the run flag instead: as a
        // new best if faster, as the session's best if slower. If both are equal, one flag is
        // enough and the run flag stays hidden.
        bestMoved = false;
        if (run && B != S) {
            if (B < S)
                run->SetupAsPersonalBest(B, S, Direction::Forwards, false, true, newLegend(B));
            else
                run->SetupAsSessionBest(B, S);
            run->AnchorAt(GetXOffsetForTime(B));
            run->TransitionIn(true);
        }
    }
    // Moves the best flag to B on a first session or after an improvement, unless it is already
    // there. It is hidden before its time and anchor change, then shown at the new place.
    if (bestMoved && best && (S < 0 || B < S) && best->Time != B) {
        best->TransitionOut(true);
        best->SetupAsPersonalBest(B, S, Direction::Forwards, false, true, newLegend(B));
        best->AnchorAt(GetXOffsetForTime(B));
        best->TransitionIn(true);
    }

    co_await WaitSkippable(_cashOutActionDelaySeconds);
    co_await AnimateScrollOrSkip(Q, 0.5f);

    mTally.PointsSegmentDuration = _cashOutPointsSequenceAnimationDuration;
    mTally.NoPointsSegmentDuration = _cashOutNoPointsSequenceAnimationDuration;
    mTally.PointsLegendsDuration = _cashOutPointsSequenceWRAnimationDuration;
    mTally.NoPointsLegendsDuration = _cashOutNoPointsSequenceWRAnimationDuration;
    mTally.XPPerMillisecond = Globals::XP_PerMillisecond;
    // Started after the legends width was last set, so the tally takes the scale as it stands now.
    mTally.Start(mScale, S, B);
    ProgressionLineMedal* medals[] = {_bronze.TryGet(), _silver.TryGet(), _gold.TryGet()};

    // Each pass advances the tally by one frame, plays any medal it has just crossed, then draws
    // the bars and the counter. Skipping goes through the same loop, so medals are still paid and
    // the totals still add up.
    while (!mTally.Done()) {
        ProgressionTally::Step step = mTally.Advance(Engine::Time::DeltaTime(), mSkipTallySequence);
        if (step.CrossedMedal >= 0) {
            int i = step.CrossedMedal;
            int medalTime = mMedalTimes[static_cast<size_t>(i)];
            if (step.MedalEarnedBefore) {
                // One millisecond slower than the medal still belongs to the stretch before it.
                // With bronze at 70000, 70001 ends just short of the medal's left edge, while
                // 70000 itself is placed at its right edge.
                SetBarUpTo(_cashOutLine.TryGet(), medalTime + 1);
                if (medals[i]) medals[i]->Play(ProgressionLineMedal::PulseAnimation);
            } else {
                // Stops the bar at the medal's near edge while the medal is paid. A missing S has
                // offset 0, so the bar then starts at the left end.
                SetBar(_deltaLine.TryGet(), S, medalTime + 1);
                co_await WaitSkippable(_medalSequenceStartDelaySeconds);
                if (medals[i]) medals[i]->CashOut();
                int points = mMedalPoints[static_cast<size_t>(i)];
                // Counts from the current total to the total with the medal's points. The tally is
                // given those points only after the wait; adding them sooner would start this
                // count too high.
                if (pointsCounter)
                    pointsCounter->CountToFrom(static_cast<float>(mTally.XPValue() + points),
                                               static_cast<float>(mTally.XPValue()),
                                               _medalSequenceDurationSeconds);
                SetBar(_deltaLine.TryGet(), S, mTally.AnimatedTime());
                co_await WaitSkippable(_medalSequenceDurationSeconds + _medalSequenceEndDelaySeconds);
                mTally.AddMedalPoints(points);
            }
            // Past gold the legends part matters, so the view scrolls towards the track's fastest
            // time. This happens whether gold was won before or just now.
            if (i == 2) co_await AnimateScrollOrSkip(mFastestTrackTime, 0.5f);
        }
        // Up to S the cash-out line follows the tally. Beyond it that line stops at S and the
        // delta bar draws the new gain, so the two meet at S and don't overlap.
        if (step.EarnedBefore) {
            SetBarUpTo(_cashOutLine.TryGet(), mTally.AnimatedTime());
        } else {
            SetBarUpTo(_cashOutLine.TryGet(), S);
            SetBar(_deltaLine.TryGet(), S, mTally.AnimatedTime());
        }
        // Brings the counter into line with the tally's own total on each frame, including after a
        // medal's count was cut short by a skip.
        if (pointsCounter) pointsCounter->SnapTo(static_cast<float>(mTally.XPValue()));
        co_await Engine::NextFrame();
    }
}

// Ties the parallax clip to the scroll position instead of letting it run by time.
void ProgressionLineWidget::ComponentUpdate() {
    Vantle::PlayablesController* parallax = _trackLegendParallaxPlayable.TryGet();
    if (!parallax || !parallax->ActiveClip()) return;
    float v = Scroll();
    // The exact comparison is intended: it skips the evaluation only while the scroll hasn't moved
    // at all.
    if (v == mWorldRecordCurrentOffset) return;
    const auto* segment = parallax->FindSegment(WorldRecordParallaxAnimation);
    double duration = parallax->ActiveClip()->Duration();
    // Scrolls of 0 to 1 give 1/3 to 2/3 of the range -1 to 2, turned round to 2/3 down to 1/3. The
    // clip thus runs backwards as the line scrolls right, and stays clear of its first and last
    // frames.
    float t =
        Engine::Mathf::SmoothStep(0, static_cast<float>(duration), 1 - Engine::Mathf::InverseLerp(-1, 2, v));
    // The position is relative to the clip's segment, so the segment's start is added. Evaluate
    // applies the new time at once.
    parallax->Director().SetTime((segment ? segment->StartTime : 0) + t);
    parallax->Director().Evaluate();
    mWorldRecordCurrentOffset = v;
}

// Lists only the clips this widget plays itself; the flags and medals declare their own.
void ProgressionLineWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(WorldRecordDefaultAnimation, "_trackLegendPlayable")
        .Clip(WorldRecordTransitionAnimation, "_trackLegendPlayable")
        .Clip(WorldRecordStateAnimation, "_trackLegendPlayable")
        .Clip(WorldRecordParallaxAnimation, "_trackLegendParallaxPlayable");
}

void ProgressionLineWidget::Describe(Engine::FieldTable<ProgressionLineWidget>& fields) {
    fields.Add("_scrollRect", &ProgressionLineWidget::_scrollRect);
    fields.Add("_qualifyTime", &ProgressionLineWidget::_qualifyTime);
    fields.Add("_bronze", &ProgressionLineWidget::_bronze);
    fields.Add("_silver", &ProgressionLineWidget::_silver);
    fields.Add("_gold", &ProgressionLineWidget::_gold);
    fields.Add("_qualifyCapRect", &ProgressionLineWidget::_qualifyCapRect);
    fields.Add("_bronzeMedalRect", &ProgressionLineWidget::_bronzeMedalRect);
    fields.Add("_silverMedalRect", &ProgressionLineWidget::_silverMedalRect);
    fields.Add("_goldMedalRect", &ProgressionLineWidget::_goldMedalRect);
    fields.Add("_trackLegendsCapRect", &ProgressionLineWidget::_trackLegendsCapRect);
    fields.Add("_sessionBestLine", &ProgressionLineWidget::_sessionBestLine);
    fields.Add("_cashOutLine", &ProgressionLineWidget::_cashOutLine);
    fields.Add("_personalBestLine", &ProgressionLineWidget::_personalBestLine);
    fields.Add("_deltaLine", &ProgressionLineWidget::_deltaLine);
    fields.Add("_deltaLineImage", &ProgressionLineWidget::_deltaLineImage);
    fields.Add("_deltaLineSuccess", &ProgressionLineWidget::_deltaLineSuccess);
    fields.Add("_deltaLineFailed", &ProgressionLineWidget::_deltaLineFailed);
    fields.Add("_deltaLineClaim", &ProgressionLineWidget::_deltaLineClaim);
    fields.Add("_currentRunFlag", &ProgressionLineWidget::_currentRunFlag);
    fields.Add("_personalBestFlag", &ProgressionLineWidget::_personalBestFlag);
    fields.Add("_worldRecordFlag", &ProgressionLineWidget::_worldRecordFlag);
    fields.Add("_trackLegendsContainer", &ProgressionLineWidget::_trackLegendsContainer);
    fields.Add("_trackLegendPlayable", &ProgressionLineWidget::_trackLegendPlayable);
    fields.Add("_trackLegendParallaxPlayable", &ProgressionLineWidget::_trackLegendParallaxPlayable);
    fields.Add("_medalSequenceStartDelaySeconds", &ProgressionLineWidget::_medalSequenceStartDelaySeconds);
    fields.Add("_medalSequenceEndDelaySeconds", &ProgressionLineWidget::_medalSequenceEndDelaySeconds);
    fields.Add("_medalSequenceDurationSeconds", &ProgressionLineWidget::_medalSequenceDurationSeconds);
    fields.Add("_cashOutPointsSequenceAnimationDuration",
               &ProgressionLineWidget::_cashOutPointsSequenceAnimationDuration);
    fields.Add("_cashOutNoPointsSequenceAnimationDuration",
               &ProgressionLineWidget::_cashOutNoPointsSequenceAnimationDuration);
    fields.Add("_cashOutPointsSequenceWRAnimationDuration",
               &ProgressionLineWidget::_cashOutPointsSequenceWRAnimationDuration);
    fields.Add("_cashOutNoPointsSequenceWRAnimationDuration",
               &ProgressionLineWidget::_cashOutNoPointsSequenceWRAnimationDuration);
    fields.Add("_cashOutActionDelaySeconds", &ProgressionLineWidget::_cashOutActionDelaySeconds);
    fields.Add("_worldRecordSequenceDelaySeconds", &ProgressionLineWidget::_worldRecordSequenceDelaySeconds);
    fields.Add("_trackLegendsCollapsedWidth", &ProgressionLineWidget::_trackLegendsCollapsedWidth);
    fields.Add("_trackLegendsExpandedWidth", &ProgressionLineWidget::_trackLegendsExpandedWidth);
    fields.Add("_trackLegendsExpandAnimationDuration",
               &ProgressionLineWidget::_trackLegendsExpandAnimationDuration);
}

} // namespace Tandor
