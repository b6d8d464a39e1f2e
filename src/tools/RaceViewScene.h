/// The race of `tandor-tools view <track>`: a campaign track driven from the countdown to the
/// finish against its ghost, on the game's own race hub and its cameras (a look at the track from
/// its preview viewpoint, then the chase camera). Keys hold the buttons: arrows or A/D steer, Up
/// accelerates, Space or Down brakes, R restarts.
#pragma once

#include <string>

namespace Engine {
class Camera;
class Scene;
} // namespace Engine

namespace Tandor::Tools {

/// True when a baked scene or a layout of that name exists.
bool IsRaceTrack(const std::string& name);
/// Loads the track and wires the race; null, with the reason on standard error, when it cannot.
/// The ghost is the track's fastest built-in ghost, or else the autopilot's run of the same track,
/// driven first without a window.
/// With autopilotSeconds above 0 the autopilot drives that long before the view starts, for
/// pictures of the race under way.
Engine::Camera* FillRaceScene(Engine::Scene& scene, const std::string& track, float autopilotSeconds = 0);

} // namespace Tandor::Tools
