/// Reading and writing a baked track scene: the built track's object tree in the compact binary
/// form, with its meshes and collision data inside the file.
#pragma once

#include <filesystem>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Tandor {

class TrackSceneFile {
public:
    /// The extension of baked scenes.
    static std::string Extension();
    /// False with a reason in `error` when the tree cannot be captured or the file not written.
    static bool Save(const Engine::SceneObject& root, const std::filesystem::path& path, std::string& error);
    /// The track's tree, instantiated as a root of the scene that takes new objects (its creation
    /// hooks run unless edit mode is on). Throws std::runtime_error on a missing or damaged file.
    static Engine::SceneObject& Load(const std::filesystem::path& path);
};

} // namespace Tandor
