// The development lighting scene, drawn offscreen to a PNG as the scene viewer does.
#include "engine/render/DevelopmentScenes.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {

TEST(LightingScene, RendersToAScreenshotWithSkyAboveAndGroundBelow) {
    Scene& scene = SceneManager::CreateScene("Lighting");
    Camera& camera = FillLightingScene(scene);
    const char* dir = std::getenv("TANDOR_SCREENSHOT_DIR");
    std::filesystem::path path =
        std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / "Lighting.png";
    ASSERT_TRUE(RenderScreenshot(&scene, camera, 640, 360, path.string()));
    auto image = Image::Load(path.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, 640);
    EXPECT_EQ(image->Height, 360);
    // Blue sky at the top; the road at the bottom is darker than the sky.
    Color sky = image->GetPixel(320, 5), road = image->GetPixel(320, 355);
    EXPECT_GT(sky.b, sky.g);
    EXPECT_LT(road.r + road.g + road.b, sky.r + sky.g + sky.b);
    SceneManager::Reset();
}

} // namespace
} // namespace Engine
