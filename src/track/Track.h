/// The root of a built track scene: what a race needs to know of the road it runs on.
#pragma once

#include "track/SplineComponent.h"

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace Tandor {

class Track : public Engine::Component {
public:
    Engine::Handle<SplineComponent> NavigationSpline;
    /// Where the pre-race preview puts the track camera; none leaves the camera where it is.
    Engine::Handle<Engine::Transform> TrackPreviewCamera;
    /// One object per grid slot, in slot order.
    std::vector<Engine::Handle<Engine::SceneObject>> StartGrid;
    /// The drivable volume in world units: a car entirely outside it is off the track.
    Engine::Bounds ResetVolume{Engine::Vector3::Zero(), Engine::Vector3(5000, 5000, 5000)};

    /// World units; -1 without a navigation spline. Computed once, then cached.
    float NavigationSplineLength();

    static void Describe(Engine::FieldTable<Track>& fields) {
        fields.Add("NavigationSpline", &Track::NavigationSpline);
        fields.Add("TrackPreviewCamera", &Track::TrackPreviewCamera);
        fields.Add("StartGrid", &Track::StartGrid);
        fields.Add("ResetVolume", &Track::ResetVolume);
    }

private:
    float mNavigationSplineLength = -1;
};

} // namespace Tandor
