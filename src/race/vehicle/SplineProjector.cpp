/*
 * Projects its object's own position onto a spline, searching the whole line once after SetSpline
 * or Restart and then only a window around the last answer.
 */
#include "race/vehicle/SplineProjector.h"

#include "engine/scene/Transform.h"
#include "track/SplineComponent.h"

#include <algorithm>

namespace Tandor {

void SplineProjector::SetSpline(const SplineComponent* spline) {
    mSpline = spline;
    mSearchAll = true;
    mHasResult = false;
    mPercent = 0;
    // On a 2000 m line one metre is 0.0005, so 25 m ahead is 0.0125. The floor of 1 keeps a line
    // without length from dividing by zero.
    mMetre = spline ? 1.0 / std::max(spline->Spline.CalculateLength(), 1.0f) : 0.0;
}

void SplineProjector::Project() {
    if (mSpline == nullptr) return;
    double from = 0, to = 1;
    if (!mSearchAll) {
        from = std::max(0.0, mPercent - SearchBehind * mMetre);
        to = std::min(1.0, mPercent + SearchAhead * mMetre);
    }
    mSearchAll = false;
    const Engine::SplineSample p = mSpline->Spline.Project(GetTransform().Position(), from, to, &mHint);
    mPercent = p.Percent;
    mResult = {p.Position, p.Direction, p.Normal, p.Right, p.Width};
    mHasResult = true;
}

void SplineProjector::MoveTo(Engine::Vector3 worldPosition) {
    GetTransform().SetPosition(worldPosition);
}

} // namespace Tandor
