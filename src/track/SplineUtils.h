/// Distance and placement rules on a track's spline: how far ahead a respawn point lies, and how a
/// snapped car is kept on the road surface.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Spline.h"
#include "engine/core/SplineFollower.h"
#include "engine/core/SplineTracer.h"

#include <functional>

namespace Tandor {

class SplineUtils {
public:
    using Directions = Engine::Spline::Directions;

    /// World units along the spline from `from` to `to` going one way; a target behind the start
    /// wraps past the end, closed spline or not. Percents are clamped to [0, 1].
    static float GetDistanceTo(const Engine::Spline& spline, double from, double to, Directions direction);
    /// The shorter of the two ways; a tie goes forward.
    static float ShortestDistanceTo(const Engine::Spline& spline, double from, double to,
                                    Directions& direction);
    /// Moves the follower forward by the forward distance plus `offset`, when forward is the short way.
    static void MoveForwardShortestDistance(Engine::SplineFollower& spline, double from, double to,
                                            float offset);
    /// The percent reached by travelling `distance` world units; a closed spline wraps once when
    /// more than a unit is left at its end.
    static double TravelDistance(const Engine::Spline& spline, double from, float distance,
                                 Directions direction);
    /// A sideways and upward offset from the sample that keeps a car of `bounds` (its own frame)
    /// on the road: sideways within the free half-width, upwards at least the bounds' centre height.
    static Engine::Vector3 ClampToTrack(const Engine::SplineSample& result, Engine::Vector3 position,
                                        const Engine::Bounds& bounds);
    /// A trigger that fires a single time.
    static Engine::SplineTrigger& AddOnceOnlyTrigger(Engine::SplineTracer& spline,
                                                     std::function<void(Engine::SplineTracer&)> call,
                                                     double percent, Engine::SplineTrigger::Types type);
};

} // namespace Tandor
