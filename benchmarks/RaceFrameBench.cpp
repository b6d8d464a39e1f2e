// One whole frame of a race at 1280 x 720, offscreen: the frame loop (input, the fixed steps, the
// car, effects and cameras) and the drawing of the chase camera's view, at the lowest and the
// highest performance tier. Draw calls are counted, the view's and the reflection captures' made
// for it: the highest tier must stay within 200.
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/components/Camera.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/render/pipeline/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "gamedata/GamedataTypes.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "tools/RaceViewScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void RaceFrame(benchmark::State& state, const char* tierName) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Window::Options options;
    options.Hidden = true;
    auto window = Engine::Window::Open(options);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    {
        Engine::Renderer renderer;
        Engine::SceneRenderer scenes(&renderer);
        Tandor::RegisterGamedataTypes();
        Engine::Scene& scene = Engine::SceneManager::CreateScene("RaceFrame");
        Engine::SceneManager::SetActiveScene(scene);
        // A few seconds in, so the car is under way with its effects running.
        Engine::Camera* camera = Tandor::Tools::FillRaceScene(scene, "usa_easy_01", 4.0f);
        const auto* tier = Engine::Resources::Load<Tandor::PerformanceTierObject>(tierName);
        auto* tiers = Engine::Resources::Load<Tandor::PerformanceSettings>("PerformanceSettings");
        if (!camera || !tier || !tiers) {
            state.SkipWithError(!camera ? "the race did not load" : !tier ? "no such tier" : "no tier list");
            Engine::SceneManager::Reset();
            return;
        }
        // As the settings screen applies a tier: the engine's quality level, then the race's parts
        // through the tier event.
        tiers->ApplyTier(&tier->Tier);
        Engine::FrameLoop::SetTargetFrameRate(0);
        Engine::RenderTarget target(1280, 720);
        // The first frames compile the programs and driver states the view needs.
        for (int frame = 0; frame < 2; ++frame) {
            Engine::FrameLoop::RunFrame();
            scenes.RenderCamera(*camera, &target, target.Width(), target.Height());
            target.ReadPixels();
        }
        for (auto _ : state) {
            Engine::FrameLoop::RunFrame();
            scenes.RenderCamera(*camera, &target, target.Width(), target.Height());
            benchmark::DoNotOptimize(target.ReadPixels().Pixels.data()); // waits for the GPU
        }
        state.counters["draws"] = renderer.LastStats().DrawCalls;
        state.counters["probe draws"] = renderer.LastStats().ProbeDrawCalls;
        state.counters["triangles"] = renderer.LastStats().Triangles;
        Engine::FrameLoop::Reset();
        Engine::SceneManager::Reset();
    }
}
BENCHMARK_CAPTURE(RaceFrame, LowestTier, "PerformanceTierLow")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RaceFrame, HighestTier, "PerformanceTierHigh")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
