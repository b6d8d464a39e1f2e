#include "engine/core/SplineFollower.h"

#include <cmath>

namespace Engine {

void SplineFollower::Move(float distance) {
    if (!TargetSpline || std::isnan(distance) || distance == 0.0f) return;
    float length = TargetSpline->Length();
    if (length <= 0.0f) return;
    // Each pass travels to an end at most; a long loop is several passes. The cap keeps a huge
    // distance from spinning: beyond it the remainder is only its fraction of a lap.
    double remaining = std::fabs(distance);
    if (WrapMode != WrapModes::Clamp && remaining > 4.0 * length)
        remaining = std::fmod(remaining, 2.0 * length) + 2.0 * length;
    bool forward = (distance > 0) == (Direction == Spline::Directions::Forward);
    for (int pass = 0; pass < 16 && remaining > 0; ++pass) {
        double from = GetPercent();
        double reached =
            TargetSpline->Travel(from, static_cast<float>(remaining),
                                 forward ? Spline::Directions::Forward : Spline::Directions::Backward);
        remaining -= TargetSpline->CalculateLength(from, reached);
        SetPercent(reached);
        bool atEnd = forward ? reached >= 1.0 : reached <= 0.0;
        if (!atEnd) break;
        // Only an arrival counts: a follower parked at an end does not keep reporting it.
        bool arrived = reached != from;
        if (arrived && forward && OnEndReached) OnEndReached(*this);
        if (arrived && !forward && OnBeginningReached) OnBeginningReached(*this);
        // Rounding can leave a sliver; less than a millimetre is done.
        if (WrapMode == WrapModes::Clamp || remaining < 1e-3) break;
        if (WrapMode == WrapModes::Loop) {
            SetPercentSilently(forward ? 0.0 : 1.0);
            // A trigger exactly at the start is passed on arrival there.
            if (forward)
                FireBetween(-1.0, 0.0);
            else
                FireBetween(2.0, 1.0);
        } else {
            forward = !forward;
            Direction = Direction == Spline::Directions::Forward ? Spline::Directions::Backward
                                                                 : Spline::Directions::Forward;
        }
    }
}

Vector3 SplineFollower::Position() const {
    SplineSample s = Result();
    return s.Position + s.Right * Offset.x + s.Normal * Offset.y + s.Direction * Offset.z;
}

Quaternion SplineFollower::Rotation() const {
    SplineSample s = Result();
    Vector3 forward = Direction == Spline::Directions::Forward ? s.Direction : -s.Direction;
    return Quaternion::LookRotation(forward, s.Normal);
}

} // namespace Engine
