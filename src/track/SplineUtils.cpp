/*
 * Measures and travels along a spline by percent, joining the end to the start when a route runs
 * past either. GetDistanceTo measures one direction, and the two shortest-way methods call it once
 * each way and compare. The others work on their own: travel with one wrap, the offset that places
 * a car, and a trigger that works once. No state is kept between calls.
 */
#include "track/SplineUtils.h"

#include <algorithm>

namespace Tandor {

float SplineUtils::GetDistanceTo(const Engine::Spline& spline, double from, double to, Directions direction) {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    if (direction == Directions::Forward) {
        if (to >= from) return spline.CalculateLength(from, to);
        // With evenly spread percents on a 100 unit spline, 0.9 to 0.1 is 10 to the end plus 10
        // from the start, so 20. Equal percents take the direct branch above and don't count as a
        // full lap.
        return spline.CalculateLength(from, 1) + spline.CalculateLength(0, to);
    }
    if (to <= from) return spline.CalculateLength(to, from);
    return spline.CalculateLength(to, 1) + spline.CalculateLength(0, from);
}

float SplineUtils::ShortestDistanceTo(const Engine::Spline& spline, double from, double to,
                                      Directions& direction) {
    const float forward = GetDistanceTo(spline, from, to, Directions::Forward);
    const float backward = GetDistanceTo(spline, from, to, Directions::Backward);
    direction = forward <= backward ? Directions::Forward : Directions::Backward;
    return std::min(forward, backward);
}

void SplineUtils::MoveForwardShortestDistance(Engine::SplineFollower& spline, double from, double to,
                                              float offset) {
    if (!spline.TargetSpline) return;
    const float forward = GetDistanceTo(*spline.TargetSpline, from, to, Directions::Forward);
    const float backward = GetDistanceTo(*spline.TargetSpline, from, to, Directions::Backward);
    // When backward is shorter the follower isn't moved at all, not even by the offset.
    if (forward <= backward) spline.Move(forward + offset);
}

double SplineUtils::TravelDistance(const Engine::Spline& spline, double from, float distance,
                                   Directions direction) {
    const double reached = spline.Travel(from, distance, direction);
    // Exactly 1 is taken as having been stopped by the end. With 12 units left and 30 to go, 18
    // remain and are travelled from 0; a remainder of 1 or less stays at the end.
    if (direction == Directions::Forward && reached == 1.0) {
        const float remainder = distance - spline.CalculateLength(from, 1);
        if (remainder > 1 && spline.IsClosed()) return spline.Travel(0, remainder, Directions::Forward);
    } else if (direction == Directions::Backward && reached == 0.0) {
        const float remainder = distance - spline.CalculateLength(0, from);
        if (remainder > 1 && spline.IsClosed()) return spline.Travel(1, remainder, Directions::Backward);
    }
    return reached;
}

Engine::Vector3 SplineUtils::ClampToTrack(const Engine::SplineSample& result, Engine::Vector3 position,
                                          const Engine::Bounds& bounds) {
    const Engine::Vector3 d = position - result.Position;
    // A road 10 wide and a car 2 wide leave 4 on either side, so a car 6 to the right comes back
    // to 4.
    const float freeHalfWidth = result.Width * 0.5f - bounds.Size().x * 0.5f;
    // Written as two one-sided tests rather than a clamp: a car wider than the road has a negative
    // half-width, and then anything not below the lower bound goes to the upper one.
    float side = Engine::Vector3::Dot(result.Right, d);
    if (side < -freeHalfWidth)
        side = -freeHalfWidth;
    else if (side > freeHalfWidth)
        side = freeHalfWidth;
    const float up = std::max(Engine::Vector3::Dot(result.Normal, d), bounds.center.y);
    return result.Normal * up + result.Right * side;
}

Engine::SplineTrigger& SplineUtils::AddOnceOnlyTrigger(Engine::SplineTracer& spline,
                                                       std::function<void(Engine::SplineTracer&)> call,
                                                       double percent, Engine::SplineTrigger::Types type) {
    spline.AddTrigger(percent, std::move(call), type);
    // Relies on AddTrigger having put the new trigger last.
    Engine::SplineTrigger& trigger = spline.Triggers().back();
    trigger.WorkOnce = true;
    return trigger;
}

} // namespace Tandor
