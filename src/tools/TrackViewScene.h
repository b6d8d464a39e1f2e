/// The track scene of `tandor-tools view`: a built track seen from the driver's seat.
#pragma once

namespace Engine {
class Camera;
class Scene;
} // namespace Engine

namespace Tandor::Tools {

/// Loads the baked track named by TANDOR_TRACK (a layout name; the first layout by default),
/// building it from its layout when no baked scene is there, and puts the camera at the driver's
/// seat TANDOR_TRACK_AT (0 to 1) of the way round; TANDOR_TRACK_SIDE (metres) looks from beside it.
Engine::Camera* FillTrackScene(Engine::Scene& scene);

} // namespace Tandor::Tools
