// A small UI on a manual clock with its own input state, driven one frame at a time.
#pragma once

#include "engine/core/Clock.h"
#include "engine/platform/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        FrameLoop::SetTargetFrameRate(60);
        UISystem& ui = UISystem::Main();
        ui.SetScreenSize(1280, 720);
        ui.Input().Source = &mInput;
        ui.Input().Enabled = true;
        ui.AttachToFrameLoop();
    }
    void TearDown() override {
        UISystem::Main().Detach();
        UISystem::Main().Input().Source = nullptr;
        UISystem::Main().Input().SetSelected(nullptr);
        FrameLoop::Reset();
    }

    /// A root canvas at one pixel per unit (no scaler) unless a scale is asked for.
    SceneObject& MakeCanvas(int sortOrder = 0, const char* name = "Canvas") {
        SceneObject& object = SceneObject::Create(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SortOrder = sortOrder;
        return object;
    }
    /// A child whose bottom-left corner is at (x, y) of its parent's bottom-left, in units.
    static RectTransform& Box(SceneObject& parent, const char* name, float x, float y, float w, float h,
                              bool image = true) {
        SceneObject& object = SceneObject::Create(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.Place({0, 0}, {x, y}, {w, h});
        if (image) object.AddComponent<UIImage>();
        return rect;
    }

    /// Runs one frame: what was injected since the last one is this frame's input.
    void Frame() {
        FrameLoop::RunFrame();
        mInput.BeginFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// A finger that goes down in one frame and up in the next.
    void Tap(Vector2 at) {
        mInput.FingerDown(1, at);
        Frame();
        mInput.FingerUp(1, at);
        Frame();
    }
    /// Down, then moved by `by` pixels over `steps` frames, then up.
    void Drag(Vector2 from, Vector2 by, int steps = 4, bool release = true) {
        mInput.FingerDown(2, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            mInput.FingerMove(2, from + by * (float(i) / float(steps)));
            Frame();
        }
        if (release) {
            mInput.FingerUp(2, from + by);
            Frame();
        }
    }
    static Vector2 Centre(const RectTransform& rect) {
        PixelRect r = rect.ScreenRect();
        return {r.X + r.Width / 2, r.Y + r.Height / 2};
    }

    ManualClock mClock;
    ScopedClock mUseClock{mClock};
    Input mInput;
};

} // namespace Engine::Testing
