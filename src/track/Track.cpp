/*
 * Measures the navigation spline on first use; -1 means nothing is cached, so a missing spline is
 * looked up again next call.
 */
#include "track/Track.h"

namespace Tandor {

float Track::NavigationSplineLength() {
    if (mNavigationSplineLength != -1) return mNavigationSplineLength;
    SplineComponent* spline = NavigationSpline.TryGet();
    if (!spline) return -1;
    mNavigationSplineLength = spline->Spline.CalculateLength(0, 1);
    return mNavigationSplineLength;
}

} // namespace Tandor
