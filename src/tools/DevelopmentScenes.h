/// The scenes `tandor-tools view` can show by name: each fills an empty scene and returns the
/// camera to look through, or none for a scene that is only UI.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class QuadBatcher;
class Scene;
} // namespace Engine

namespace Tandor::Tools {

struct DevelopmentScene {
    std::string Name;
    std::string Description;
    std::function<Engine::Camera*(Engine::Scene&)> Fill;
    /// Draws the scene into a PNG of the given size without a display; when empty, one frame of
    /// the scene's camera is drawn.
    std::function<bool(int width, int height, const std::string& path)> Screenshot;
    /// Draws over the scene in the window each frame (immediate-mode panels), in window pixels.
    std::function<void(Engine::QuadBatcher& batcher, int width, int height)> Overlay = {};
};

/// Every development scene, in the order `view --help` lists them.
const std::vector<DevelopmentScene>& DevelopmentScenes();
const DevelopmentScene* FindDevelopmentScene(const std::string& name);

} // namespace Tandor::Tools
