/// Builds environment templates from their written descriptions: ground tiles over the grid,
/// terrain, a far horizon, boundary walls, reset markers and the place's light.
#pragma once

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tandor {

class TrackEnvironment;

class EnvironmentFactory {
public:
    /// One inactive template per entry of the file, under `parent`. Throws std::runtime_error with
    /// file and line on a bad entry.
    static std::vector<TrackEnvironment*> BuildAll(const std::string& path, Engine::SceneObject& parent);
};

} // namespace Tandor
