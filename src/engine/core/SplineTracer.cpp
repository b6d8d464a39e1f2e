/*
 * Holds a clamped place on a borrowed spline and runs the callbacks of the triggers that a move
 * passes. A move stores the new place first and then hands the old and new percents to
 * FireBetween, so a callback already sees the tracer at its destination. FireBetween picks the
 * passed triggers, sorts them in travel order and only then calls them.
 */
#include "engine/core/SplineTracer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {
double ClampPercent(double percent) {
    // std::clamp would let NaN through, so it is sent to the start.
    return std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 1.0);
}
} // namespace

void SplineTracer::SetPercent(double percent, bool fireTriggers) {
    double from = mPercent;
    mPercent = ClampPercent(percent);
    if (fireTriggers) FireBetween(from, mPercent);
}

void SplineTracer::SetPercentSilently(double percent) {
    mPercent = ClampPercent(percent);
}

SplineSample SplineTracer::Result() const {
    if (!TargetSpline) {
        SplineSample none;
        none.Percent = mPercent;
        return none;
    }
    return TargetSpline->Evaluate(mPercent);
}

SplineTrigger& SplineTracer::AddTrigger(double percent, std::function<void(SplineTracer&)> callback,
                                        SplineTrigger::Types type, std::string name) {
    SplineTrigger& t = mTriggers.emplace_back();
    t.Name = std::move(name);
    t.Percent = ClampPercent(percent);
    t.Type = type;
    t.Callback = std::move(callback);
    return t;
}

void SplineTracer::FireBetween(double from, double to) {
    if (from == to || mTriggers.empty()) return;
    bool forward = to > from;
    // Collected first: a callback may add triggers or move the tracer, and neither should change
    // which of the passed triggers fire.
    std::vector<size_t> passed;
    for (size_t i = 0; i < mTriggers.size(); ++i) {
        const SplineTrigger& t = mTriggers[i];
        if (!t.Enabled) continue;
        if (t.Type == (forward ? SplineTrigger::Types::Backward : SplineTrigger::Types::Forward)) continue;
        // Leaving out the starting place stops a double firing: moves 0.2 to 0.5 and 0.5 to 0.8
        // fire a trigger at 0.5 once.
        bool inside = forward ? (t.Percent > from && t.Percent <= to) : (t.Percent >= to && t.Percent < from);
        if (inside) passed.push_back(i);
    }
    // Stable, so triggers at the same percent fire in the order they are stored.
    std::stable_sort(passed.begin(), passed.end(), [&](size_t a, size_t b) {
        return forward ? mTriggers[a].Percent < mTriggers[b].Percent
                       : mTriggers[a].Percent > mTriggers[b].Percent;
    });
    for (size_t i : passed) {
        SplineTrigger& t = mTriggers[i];
        if (!t.Enabled) continue; // switched off by an earlier callback
        // Disabled before the call, so a callback that moves the tracer back over this trigger
        // cannot fire it again.
        if (t.WorkOnce) t.Enabled = false;
        if (t.Callback) t.Callback(*this);
    }
}

} // namespace Engine
