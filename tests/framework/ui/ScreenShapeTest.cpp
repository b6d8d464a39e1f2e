// Fitting the screens to screens of any shape: the canvas match by aspect ratio, the safe area and
// the rectangle helpers.
#include "ScreenWorld.h"

#include "engine/ui/CanvasScaler.h"
#include "framework/ui/RectUtils.h"
#include "framework/ui/UISafeArea.h"

namespace Vantle::Testing {
namespace {

class ScreenShape : public ScreenWorld {};

TEST_F(ScreenShape, TheRootCanvasMatchesWidthToHeightByAspectRatio) {
    Start(nullptr);
    UICanvasView* canvas = Manager.UIRootView();
    ASSERT_NE(canvas, nullptr);
    for (auto [aspect, match] : {std::pair{1.0f, 0.0f}, {1.777f, 0.5f}, {2.4f, 1.0f}}) {
        canvas->ApplyAspect(aspect);
        EXPECT_NEAR(canvas->CanvasScaler()->MatchWidthOrHeight, match, 1e-3f) << aspect;
    }
    // Applied only when the aspect ratio changes, so a scaler set by hand stays until then.
    canvas->CanvasScaler()->MatchWidthOrHeight = 0.3f;
    canvas->ApplyAspect(2.4f);
    EXPECT_FLOAT_EQ(canvas->CanvasScaler()->MatchWidthOrHeight, 0.3f);
    Engine::UISystem::Main().SetScreenSize(1000, 1000);
    Frame();
    EXPECT_NEAR(canvas->CanvasScaler()->MatchWidthOrHeight, 0, 1e-3f);
}

TEST_F(ScreenShape, TheSafeAreaSetsThePanelsAnchorsWhenAnythingChanges) {
    UISafeArea::DeviceScreen device{
        {100, 0, 1800, 1080}, 2000, 1080, UISafeArea::ScreenOrientation::LandscapeLeft};
    UISafeArea::ScreenSource = [&] { return device; };
    Engine::SceneObject& object = Engine::SceneObject::Create("Panel");
    auto& rect = object.AddComponent<Engine::RectTransform>();
    auto& area = object.AddComponent<UISafeArea>();
    EXPECT_FLOAT_EQ(rect.AnchorMin.x, 0.05f);
    EXPECT_FLOAT_EQ(rect.AnchorMax.x, 0.95f);
    area.ConformX = false;
    device.Orientation = UISafeArea::ScreenOrientation::LandscapeRight; // same rectangle, new orientation
    area.Refresh();
    EXPECT_FLOAT_EQ(rect.AnchorMin.x, 0);
    EXPECT_FLOAT_EQ(rect.AnchorMax.x, 1);
    EXPECT_FLOAT_EQ(rect.AnchorMax.y, 1);
    UISafeArea::ScreenSource = nullptr;

    Engine::LogCapture logs;
    Engine::SceneObject& bare = Engine::SceneObject::Create("Bare");
    bare.AddComponent<UISafeArea>();
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Cannot apply safe area - no RectTransform found on Bare"),
              1);
    EXPECT_TRUE(bare.IsDestroyed());
}

TEST(RectHelpers, ShrinkScaleAndClamp) {
    const Engine::UIRect r{0, 0, 10, 10};
    EXPECT_EQ(RectUtils::ShrinkSizeBy(r, 2, 3), (Engine::UIRect{2, 3, 6, 4}));
    EXPECT_EQ(RectUtils::ScaleSizeBy(r, 2), (Engine::UIRect{-5, -5, 20, 20}));
    EXPECT_EQ(RectUtils::ScaleSizeBy(r, 2, {0, 0}), (Engine::UIRect{0, 0, 20, 20}));
    EXPECT_EQ(RectUtils::BottomRight(r), (Engine::Vector2{10, 10}));

    Engine::SceneObject& object = Engine::SceneObject::Create("Box");
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SizeDelta = {100, 20};
    rect.Resolve({-500, -500, 1000, 1000}, {0, 0}, {1, 1});
    rect.AnchoredPosition = {300, 300};
    RectTransformUtils::ClampToBounds(rect, Engine::UIRect{0, 0, 200, 100});
    EXPECT_EQ(rect.AnchoredPosition, (Engine::Vector2{150, 90}));
    rect.AnchoredPosition = {30, 50};
    RectTransformUtils::ClampToBounds(rect, Engine::UIRect{0, 0, 50, 100}); // wider than the bounds
    EXPECT_EQ(rect.AnchoredPosition, (Engine::Vector2{50, 50}));
    Engine::Object::DestroyImmediate(&object);
}

} // namespace
} // namespace Vantle::Testing
