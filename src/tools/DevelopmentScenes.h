/// The scenes `tandor-tools view` can show by name: each fills an empty scene and returns the
/// camera to look through.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Scene;
} // namespace Engine

namespace Tandor::Tools {

struct DevelopmentScene {
    std::string Name;
    std::string Description;
    std::function<Engine::Camera&(Engine::Scene&)> Fill;
};

/// Every development scene, in the order `view --help` lists them.
const std::vector<DevelopmentScene>& DevelopmentScenes();
const DevelopmentScene* FindDevelopmentScene(const std::string& name);

} // namespace Tandor::Tools
