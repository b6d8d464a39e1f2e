/// Keeps a place on a spline and fires the triggers that the place passes on its way.
#pragma once

#include "engine/core/Spline.h"

#include <deque>
#include <functional>
#include <string>

namespace Engine {

class SplineTracer;

/// A mark on a spline that calls back when a tracer passes it.
struct SplineTrigger {
    enum class Types {
        Double,  ///< either way
        Forward, ///< only while the percent grows
        Backward ///< only while it shrinks
    };

    std::string Name;
    double Percent = 0; ///< Where on the spline, in [0, 1].
    Types Type = Types::Double;
    bool Enabled = true;
    /// Fires a single time: the trigger disables itself as it fires.
    bool WorkOnce = false;
    std::function<void(SplineTracer&)> Callback;
};

class SplineTracer {
public:
    explicit SplineTracer(const Spline* spline = nullptr) : TargetSpline(spline) {}
    virtual ~SplineTracer() = default;

    /// Borrowed: the owner keeps the spline alive while the tracer uses it.
    const Spline* TargetSpline = nullptr;

    double GetPercent() const { return mPercent; }
    /// Moves straight to `percent` (clamped to [0, 1]), firing on the way the triggers that lie
    /// after the old place and up to the new one, in the order they are passed.
    void SetPercent(double percent, bool fireTriggers = true);
    /// The spline at the current place; the default sample without a spline.
    SplineSample Result() const;

    /// Adds a trigger and returns it; the reference stays valid as more are added.
    SplineTrigger& AddTrigger(double percent, std::function<void(SplineTracer&)> callback,
                              SplineTrigger::Types type = SplineTrigger::Types::Double,
                              std::string name = {});
    std::deque<SplineTrigger>& Triggers() { return mTriggers; }
    const std::deque<SplineTrigger>& Triggers() const { return mTriggers; }

protected:
    /// Fires the triggers passed going from `from` to `to`: those in (from, to] going forward,
    /// [to, from) going backward. The places are not changed.
    void FireBetween(double from, double to);
    void SetPercentSilently(double percent);

private:
    double mPercent = 0;
    std::deque<SplineTrigger> mTriggers;
};

} // namespace Engine
