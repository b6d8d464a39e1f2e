/// Scenes built in code for looking at the renderer: `Lighting` shows ground, boxes, a car-sized
/// shape, the sun with its shadow, haze, a reflection probe and particles under the graded sky.
#pragma once

namespace Engine {

class Camera;
class Scene;

/// Fills `scene` with the lighting scene, sets the scene-wide look, and returns its camera.
Camera& FillLightingScene(Scene& scene);

} // namespace Engine
