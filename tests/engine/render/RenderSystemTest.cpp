// The renderer on the frame loop: cameras, then overlays, each frame; visuals move with time.
#include "GpuFixture.h"
#include "engine/core/Clock.h"

#include "engine/render/DevelopmentScenes.h"
#include "engine/render/FrameTimings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

#include <atomic>
#include <new>

namespace {
// Runs the renderer through the frame loop on a manual clock to check overlays, particles and
// timings, then checks that repeated frames allocate no heap memory. For this the global new and
// delete operators are replaced, for the whole program, by versions over malloc and free that
// count while a flag is set. The allocation tests keep one order: warm up, zero the counter, raise
// the flag, repeat the work, lower the flag, and assert last, so that the assertion's own
// allocations stay out of the count.
std::atomic<bool> sCounting{false};
std::atomic<long> sAllocations{0};
} // namespace

// The replacements below pair malloc with free themselves; GCC cannot see that across inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations while a test asks, to hold the 2D path to drawing without any. Every
// plain form is replaced together, so that what one allocates another frees consistently.
namespace {
void* CountedAllocate(std::size_t size) {
    // Any thread may allocate, hence the atomics; relaxed order is enough because the counter
    // guards no other data.
    if (sCounting.load(std::memory_order_relaxed)) sAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would mistake for running out of memory.
    return std::malloc(size ? size : 1);
}
} // namespace
void* operator new(std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    // Plain new may not return null, so failure has to become an exception; the nothrow forms
    // below pass the null on.
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
// Deleting null needs no check, since free ignores a null pointer.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms drop the size, because free finds the block from its pointer alone.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace Engine::Testing {
namespace {

class RenderLoop : public GpuTest {
protected:
    // The frame loop is static state, so what one test sets, such as the target frame rate, must
    // not reach the next.
    void TearDown() override { FrameLoop::Reset(); }
};

TEST_F(RenderLoop, EachFrameDrawsTheCamerasThenTheOverlaysAndMovesParticlesOn) {
    ManualClock clock;
    // Thirty frames at 60 a second then span half a second however fast the machine runs.
    ScopedClock useClock(clock);
    FrameLoop::SetTargetFrameRate(60);
    RenderSystem system(*sWindow);
    // Swapping buffers can leave the back buffer undefined, and the test reads the last frame from
    // it.
    system.PresentEachFrame = false;
    int overlayFrames = 0;
    system.AddOverlay([&](QuadBatcher& batcher) {
        ++overlayFrames;
        batcher.DrawRect({0, 0, 16, 16}, Color::Red()); // bottom-left corner
    });
    SceneObject& cameraObject = SceneObject::Create("Camera");
    cameraObject.AddComponent<Camera>();
    SceneObject& smokeObject = SceneObject::Create("Smoke");
    auto& smoke = smokeObject.AddComponent<ParticleSystem>();
    smoke.Emission.RateOverTime = 60;
    // No particle dies within the run, so the count measures emission alone: 60 a second × 0.5 s ≈
    // 30.
    smoke.Main.StartLifetimeMin = smoke.Main.StartLifetimeMax = 100;

    FrameLoop::RunFrames(30);
    EXPECT_EQ(overlayFrames, 30);
    EXPECT_TRUE(smoke.IsPlaying()) << "played on awake at its first frame";
    EXPECT_NEAR(smoke.ParticleCount(), 29, 2) << "half a second at 60 a second";

    RenderTarget::BindDefault(sWindow->Width(), sWindow->Height());
    Image frame = ReadFramebuffer(sWindow->Width(), sWindow->Height());
    // Rows count from the top here: Height − 5 is 4 px above the bottom, inside the 16 px overlay
    // square.
    Color corner = frame.GetPixel(4, frame.Height - 5), sky = frame.GetPixel(frame.Width / 2, 4);
    EXPECT_GT(corner.r, 0.9f);
    EXPECT_LT(corner.g, 0.1f);
    EXPECT_GT(sky.b, 0.2f) << "the camera's sky behind the overlay";

    FrameTimingManager::CaptureFrameTimings();
    FrameTiming timings[4];
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(4, timings), 4);
    EXPECT_GT(timings[0].FrameIndex, timings[1].FrameIndex) << "newest first";
    EXPECT_GT(timings[0].CpuRenderTime, 0.0);

    // Frames still run at scale 0, but game time stands still. The scale is static, so it is set
    // back to 1 at the end.
    Time::SetTimeScale(0);
    int before = smoke.ParticleCount();
    FrameLoop::RunFrames(10);
    EXPECT_EQ(smoke.ParticleCount(), before) << "a paused game freezes its particles";
    Time::SetTimeScale(1);
}

TEST_F(RenderLoop, AnUnchangedTwoDimensionalFrameAllocatesNothing) {
    Texture atlas(64, 64, Texture::Formats::R8);
    RenderTarget target(320, 240);
    QuadBatcher batcher;
    auto frame = [&] {
        target.Bind();
        batcher.Begin(320, 240);
        batcher.PushClip({10, 10, 300, 200});
        for (int k = 0; k < 200; ++k) {
            QuadBatcher::Quad quad;
            quad.Rect = {float(k % 20) * 15, float(k / 20) * 20, 14, 18};
            quad.Kind = k % 2 ? QuadBatcher::Kinds::Glyph : QuadBatcher::Kinds::Shape;
            quad.Image = &atlas;
            quad.CornerRadius = 3;
            batcher.Draw(quad);
        }
        batcher.PopClip();
        batcher.End();
    };
    frame(); // the first frame sizes the buffers and compiles the shader
    sAllocations = 0;
    sCounting = true;
    frame();
    frame();
    sCounting = false;
    EXPECT_EQ(sAllocations.load(), 0);
}

TEST_F(RenderLoop, BuildingASteadySceneFrameAllocatesNothing) {
    Scene& scene = SceneManager::CreateScene("Lighting");
    Camera& camera = FillLightingScene(scene);
    SceneRenderer scenes;
    // The same frame object is refilled at each step so that its lists keep their capacity.
    RenderFrame frame;
    auto step = [&] {
        SceneRenderer::Tick(1.0f / 60.0f);
        for (ParticleSystem* system : ParticleSystem::All())
            system->Simulate(1.0f / 60.0f, true, false);
        scenes.BuildFrame(camera, 1280, 720, frame);
    };
    // 240 steps of 1/60 s make 4 seconds.
    for (int k = 0; k < 240; ++k)
        step(); // long enough for the dust to reach its steady count
    sAllocations = 0;
    sCounting = true;
    step();
    step();
    sCounting = false;
    EXPECT_EQ(sAllocations.load(), 0) << "culling and building";
    // Guards against a zero count that comes from building an empty frame.
    EXPECT_GT(frame.Items.size(), 10u);

    // Drawing too, probes and shadows included, once the first frames have made their targets.
    Renderer renderer;
    SceneRenderer drawing(&renderer);
    RenderTarget target(320, 180);
    for (int k = 0; k < 3; ++k)
        drawing.RenderCamera(camera, &target, 320, 180);
    sAllocations = 0;
    sCounting = true;
    drawing.RenderCamera(camera, &target, 320, 180);
    sCounting = false;
    EXPECT_EQ(sAllocations.load(), 0) << "drawing";
}

} // namespace
} // namespace Engine::Testing
