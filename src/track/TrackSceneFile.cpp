#include "track/TrackSceneFile.h"

#include "track/TrackTypes.h"

#include "engine/core/Files.h"
#include "engine/scene/Handle.h"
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
    // The tree borrows assets that only its template owns (the collision data): each template is
    // kept while its track is alive, and let go at the next load after the track is destroyed.
    struct Loaded {
        Engine::Handle<Engine::SceneObject> Root;
        std::unique_ptr<Engine::Template> Source;
    };
    static std::vector<Loaded> sLoaded;
    std::erase_if(sLoaded, [](const Loaded& l) { return !l.Root; });
    Engine::SceneObject& root = Engine::Instantiate(*scene);
    sLoaded.push_back({&root, std::move(scene)});
    return root;
}

} // namespace Tandor
