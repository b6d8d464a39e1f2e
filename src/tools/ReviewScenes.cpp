/*
 * Offers two development scenes as entries in a table, each with the functions that serve it. The
 * vehicle entry builds a lit stand, draws its buttons through an overlay, and can take its own
 * screenshot by filling a fresh scene and stepping frames under a manual clock. Filling it stores
 * the review component in file-level state that the overlay reads, so the fill has to come first.
 * The input entry only builds a canvas and wires its widgets to a test component.
 */
#include "tools/ReviewScenes.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/platform/Input.h"
#include "engine/render/DebugPanel.h"
#include "engine/render/DevelopmentScenes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/types/GameTypes.h"
#include "race/review/InputSystemTest.h"
#include "race/review/VehicleReview.h"

#include <cstdlib>
#include <memory>

namespace Tandor::Tools {

namespace {

using Engine::SceneObject;

// Held at file scope so the sound outlives the fill; stays empty when an audio system was already
// current.
std::unique_ptr<Engine::AudioSystem> sAudio;
VehicleReview* sReview = nullptr;
Engine::DebugPanel sPanel;

/// The lighting scene's road with the stand on it, seen from the front three-quarters.
Engine::Camera* FillReview(Engine::Scene& scene) {
    RegisterGameTypes();
    if (!Engine::AudioSystem::Current()) {
        sAudio = std::make_unique<Engine::AudioSystem>();
        sAudio->Initialise();
    }
    Engine::Camera& camera = Engine::FillLightingScene(scene);
    // The lighting scene's stand-in car would share the stand.
    if (SceneObject* placeholder = Engine::SceneManager::Find("Car")) placeholder->SetActive(false);
    SceneObject& stand = SceneObject::CreateIn(scene, "Stand");
    stand.GetTransform().SetPosition({0, 0.1f, 8});
    // "45" turns the stand to 45 degrees and an unset variable leaves 100, but text that holds no
    // number gives 0, because atof reports no error.
    const char* yaw = std::getenv("TANDOR_REVIEW_YAW");
    stand.GetTransform().SetEulerAngles({0, yaw ? static_cast<float>(std::atof(yaw)) : 100.0f, 0});
    SceneObject& review = SceneObject::CreateIn(scene, "VehicleReview");
    // Kept inactive until SpawnPoint is set, so the component is never active without its stand.
    review.SetActive(false);
    sReview = &review.AddComponent<VehicleReview>();
    sReview->SpawnPoint = &stand.GetTransform();
    review.SetActive(true);
    // The eye is 3.6 to the side of the stand and 3.6 in front of it, hence a 45 degree view from
    // about 5.1 away.
    camera.GetTransform().SetPosition({3.6f, 1.7f, 4.4f});
    camera.GetTransform().LookAt({0, 0.7f, 8});
    camera.FieldOfView = 45;
    return &camera;
}

void ReviewOverlay(Engine::QuadBatcher& batcher, int width, int height) {
    if (!sReview) return;
    const Engine::Input& input = Engine::Input::Main();
    // The panel needs this frame's pointer before OnGUI lays out the buttons that test against it.
    sPanel.SetPointer(input.MousePosition(), input.GetMouseButton(0));
    sReview->OnGUI(batcher, sPanel, width, height);
}

bool ReviewScreenshot(int width, int height, const std::string& path) {
    Engine::ManualClock clock;
    Engine::ScopedClock useClock(clock);
    Engine::FrameLoop::SetTargetFrameRate(60);
    Engine::Scene& scene = Engine::SceneManager::CreateScene("vehicle-review");
    Engine::SceneManager::SetActiveScene(scene);
    Engine::Camera* camera = FillReview(scene);
    Engine::FrameLoop::RunFrames(3);
    Engine::RenderScreenshot(&scene, *camera, width, height, path);
    // The first picture's result is dropped: one more frame runs, the same path is rendered again,
    // and the caller learns only how the second went.
    Engine::FrameLoop::RunFrame();
    return Engine::RenderScreenshot(&scene, *camera, width, height, path);
}

/// Two squares that light while touched and the run lengths of each input path beneath them.
Engine::Camera* FillInputTest(Engine::Scene& scene) {
    RegisterGameTypes();
    SceneObject& root = SceneObject::CreateIn(scene, "InputTest");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::CanvasScaler>();
    auto node = [&](const char* name, float x, float y, float w, float h) -> Engine::RectTransform& {
        SceneObject& o = SceneObject::Create(name, &root);
        auto& rect = o.AddComponent<Engine::RectTransform>();
        // Callers give x and y from the top left corner with y downwards, so y is negated: "Old"
        // at 60, 60 spans 60 to 260 both ways, which leaves 40 units before "New" at 300.
        rect.Place({0, 1}, {x, -y}, {w, h}, Engine::Vector2{0, 1});
        return rect;
    };
    auto label = [&](const char* name, float y) -> Engine::Label& {
        auto& l = node(name, 60, y, 1160, 50).GetSceneObject().AddComponent<Engine::Label>();
        l.FontName = "Body";
        l.FontSize = 26;
        l.RichText = false;
        return l;
    };
    // As with the vehicle review, all five widget pointers are filled in before the test becomes
    // active.
    root.SetActive(false);
    auto& test = root.AddComponent<InputSystemTest>();
    test.Old = &node("Old", 60, 60, 200, 200).GetSceneObject().AddComponent<Engine::UIImage>();
    test.New = &node("New", 300, 60, 200, 200).GetSceneObject().AddComponent<Engine::UIImage>();
    test.Frame = &label("Frame", 300);
    test.BreaksOld = &label("BreaksOld", 370);
    test.BreaksNew = &label("BreaksNew", 440);
    root.SetActive(true);
    return nullptr;
}

} // namespace

std::vector<DevelopmentScene> ReviewScenes() {
    return {
        {"vehicle-review", "each car template on a stand with its visuals and sound; buttons choose the car",
         FillReview, ReviewScreenshot, ReviewOverlay},
        {"input-test", "frames each touch press and release lasts, at 30 frames a second", FillInputTest, {}},
    };
}

} // namespace Tandor::Tools
