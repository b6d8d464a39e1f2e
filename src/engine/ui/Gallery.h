/// A development scene that shows every UI control in the game's look, at any window size.
#pragma once

#include <string>

namespace Engine {

class Scene;
class SceneObject;

/// Builds the gallery's canvas as a root of `scene` and returns it.
SceneObject& BuildGallery(Scene& scene);

/// Lays out and draws the gallery at a size into a PNG, offscreen. False (with a log line) when
/// it cannot; throws GraphicsUnavailable when there is no GL ES 3.0.
bool RenderGalleryScreenshot(int width, int height, const std::string& path);

/// The match between fitting width and height that keeps a 1280 × 720 layout whole from 4:3 to
/// 21:9: width at 4:3 and narrower, half and half at 16:9, height at 2.165 and wider.
float MatchForAspect(float aspect);

} // namespace Engine
