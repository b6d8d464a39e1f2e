#include "track/TrackSceneFile.h"

#include "track/TrackTypes.h"

#include "engine/core/Files.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TemplateBinary.h"

#include <stdexcept>

namespace Tandor {

std::string TrackSceneFile::Extension() {
    return Engine::kBakedSceneExtension;
}

bool TrackSceneFile::Save(const Engine::SceneObject& root, const std::filesystem::path& path,
                          std::string& error) {
    RegisterTrackTypes();
    try {
        std::unique_ptr<Engine::Template> captured = Engine::CaptureTemplate(root, root.Name);
        const std::vector<uint8_t> bytes = Engine::WriteTemplateBinary(*captured);
        return Engine::Files::WriteBytes(path, bytes, &error);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

Engine::SceneObject& TrackSceneFile::Load(const std::filesystem::path& path) {
    RegisterTrackTypes();
    std::optional<std::vector<uint8_t>> bytes = Engine::Files::ReadBytes(path);
    if (!bytes) throw std::runtime_error("cannot read " + path.string());
    std::unique_ptr<Engine::Template> scene = Engine::ReadTemplateBinary(*bytes, path.stem().string());
    // The tree may hold assets that only the template owns (meshes, collision data): keep every
    // loaded template alive, as the scene's objects borrow from it.
    static std::vector<std::unique_ptr<Engine::Template>> sLoaded;
    Engine::SceneObject& root = Engine::Instantiate(*scene);
    sLoaded.push_back(std::move(scene));
    return root;
}

} // namespace Tandor
