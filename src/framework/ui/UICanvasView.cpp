/*
 * Compares the screen's aspect ratio with the last one on each update and writes the match to the
 * canvas scaler, which OnCreated finds or adds so that ApplyAspect needs no null check.
 */
#include "framework/ui/UICanvasView.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Gallery.h"
#include "engine/ui/UISystem.h"

namespace Vantle {

void UICanvasView::OnCreated() {
    mCanvasScaler = GetSceneObject().GetComponent<Engine::CanvasScaler>();
    if (!mCanvasScaler) mCanvasScaler = &GetSceneObject().AddComponent<Engine::CanvasScaler>();
}

void UICanvasView::Update() {
    const Engine::UISystem& ui = Engine::UISystem::Main();
    if (ui.ScreenHeight() <= 0) return;
    ApplyAspect(static_cast<float>(ui.ScreenWidth()) / static_cast<float>(ui.ScreenHeight()));
}

void UICanvasView::ApplyAspect(float aspect) {
    EnsureCreated();
    // The stored aspect starts at 0, so the first positive one is applied; a replaced curve shows
    // only at the next change of aspect.
    if (aspect == mCurrentAspect) return;
    mCurrentAspect = aspect;
    float match = CanvasScaleCurve ? CanvasScaleCurve->Evaluate(aspect) : Engine::MatchForAspect(aspect);
    mCanvasScaler->MatchWidthOrHeight = Engine::Mathf::Clamp01(match);
}

void UICanvasView::Describe(Engine::FieldTable<UICanvasView>& fields) {
    fields.Base<UIView>();
    fields.Add("CanvasScaleCurve", &UICanvasView::CanvasScaleCurve);
}

} // namespace Vantle
