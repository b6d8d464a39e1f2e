// Drawing costs: a frame of the lighting scene, culling and frame building, and a 2D menu frame.
#include "engine/render/DevelopmentScenes.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/render/pipeline/Renderer.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace Engine;

std::unique_ptr<Window> OpenHiddenWindow() {
    // SDL's offscreen driver is the fallback for a machine with no display; the final 0 leaves a
    // driver already chosen in the environment as it is.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window::Options options;
    options.Hidden = true;
    return Window::Open(options);
}

void BM_LightingSceneFrame(benchmark::State& state) {
    auto window = OpenHiddenWindow();
    {
        // The inner block destroys the renderer and the target before the window they draw with.
        Renderer renderer;
        SceneRenderer scenes(&renderer);
        Scene& scene = SceneManager::CreateScene("Lighting");
        Camera& camera = FillLightingScene(scene);
        // The two benchmark arguments are the width and the height in pixels.
        RenderTarget target(int(state.range(0)), int(state.range(1)));
        for (auto _ : state) {
            scenes.RenderCamera(camera, &target, target.Width(), target.Height());
            benchmark::DoNotOptimize(target.ReadPixels().Pixels.data()); // waits for the GPU
        }
        state.counters["draws"] = renderer.LastStats().DrawCalls;
        // The scene goes while the renderer still exists.
        SceneManager::Reset();
    }
}
// The second size has four times the pixels of the first, so comparing the two shows how much of
// the cost grows with resolution.
BENCHMARK(BM_LightingSceneFrame)->Args({640, 360})->Args({1280, 720})->Unit(benchmark::kMillisecond);

// Needs no window: the scene renderer is made without a Renderer, and the loop stops at the built
// frame, drawing nothing.
void BM_LightingSceneCullAndBuild(benchmark::State& state) {
    Scene& scene = SceneManager::CreateScene("Lighting");
    Camera& camera = FillLightingScene(scene);
    SceneRenderer scenes;
    // One frame object serves all iterations, which keeps its construction out of the timing.
    RenderFrame frame;
    for (auto _ : state) {
        scenes.BuildFrame(camera, 1280, 720, frame);
        benchmark::DoNotOptimize(frame.Items.data());
    }
    state.counters["items"] = double(frame.Items.size());
    SceneManager::Reset();
}
BENCHMARK(BM_LightingSceneCullAndBuild)->Unit(benchmark::kMicrosecond);

// Nothing reads the pixels back here, so the loop does not wait for them as the lighting frame
// does.
void BM_QuadBatcherMenuFrame(benchmark::State& state) {
    auto window = OpenHiddenWindow();
    {
        Texture glyphs(256, 256, Texture::Formats::R8);
        RenderTarget target(1280, 720);
        QuadBatcher batcher;
        for (auto _ : state) {
            target.Bind();
            batcher.Begin(1280, 720);
            for (int k = 0; k < 1000; ++k) {
                QuadBatcher::Quad quad;
                // Lays out 40 columns by 25 rows with 2-pixel gaps: k = 41 lands at (32, 28), and
                // the last, k = 999, at (1248, 672), still inside the target.
                quad.Rect = {float(k % 40) * 32, float(k / 40) * 28, 30, 26};
                // Each third quad is a shape, the rest glyphs, so the batcher meets a change of
                // kind throughout the frame.
                quad.Kind = k % 3 ? QuadBatcher::Kinds::Glyph : QuadBatcher::Kinds::Shape;
                quad.Image = &glyphs;
                quad.CornerRadius = 6;
                batcher.Draw(quad);
            }
            batcher.End();
        }
        state.counters["draws"] = batcher.DrawCalls();
    }
}
BENCHMARK(BM_QuadBatcherMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
