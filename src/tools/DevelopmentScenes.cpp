#include "tools/DevelopmentScenes.h"

#include "engine/render/DevelopmentScenes.h"
#include "engine/ui/Gallery.h"

namespace Tandor::Tools {

const std::vector<DevelopmentScene>& DevelopmentScenes() {
    static const std::vector<DevelopmentScene> scenes = {
        {"Lighting",
         "ground, boxes and a car-sized shape under the sun, sky, haze and particles",
         [](Engine::Scene& scene) { return &Engine::FillLightingScene(scene); },
         {}},
        {"Gallery", "every UI control in the game's look",
         [](Engine::Scene& scene) -> Engine::Camera* {
             Engine::BuildGallery(scene);
             return nullptr;
         },
         Engine::RenderGalleryScreenshot},
    };
    return scenes;
}

const DevelopmentScene* FindDevelopmentScene(const std::string& name) {
    for (const DevelopmentScene& scene : DevelopmentScenes())
        if (scene.Name == name) return &scene;
    return nullptr;
}

} // namespace Tandor::Tools
