/// Turns a layout into a built track: places each segment on the exit of the one before, checks how
/// they fit, dresses them, places the environment and free dressing, and makes the navigation line.
#pragma once

#include "track/tools/BuiltTrack.h"
#include "track/tools/TrackData.h"

#include "engine/core/SplinePoint.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Tandor {

class SplineComponent;
class TrackDressingLibrary;
class TrackEnvironment;
class TrackSegmentLibrary;

class TrackBuilder : public Engine::Component {
public:
    /// `Template` would keep each segment linked to its stored template, which only an authoring
    /// editor can do: here every segment then fails to be made.
    enum class BuildModes { Clone = 0, Template = 1 };

    BuildModes BuildMode = BuildModes::Clone;
    /// The layout to build.
    Engine::Handle<Tandor::TrackData> TrackData;
    /// The environment of the current build; replaced by each build whose layout names one.
    Engine::Handle<Tandor::TrackEnvironment> TrackEnvironment;
    /// The result of the last build.
    Engine::Handle<Tandor::BuiltTrack> BuiltTrack;

    void BuildTrack(TrackSegmentLibrary& trackSegmentLibrary, TrackDressingLibrary* trackDressingLibrary);
    void ClearBuiltTrack();
    void SetIssue(Tandor::BuiltTrack::IssueTypes type);

    static void RebuildSplines(Engine::SceneObject& object);
    static void RebuildSpline(SplineComponent& spline);
    /// The object named `placementName…` at most three levels down, then its first "visual…".
    static Engine::SceneObject* GetPlacementVisualParent(Engine::SceneObject& root,
                                                         std::string_view placementName);

private:
    void PlaceSegments(TrackSegmentLibrary& library, std::vector<Engine::SplinePoint>& points);
};

} // namespace Tandor
