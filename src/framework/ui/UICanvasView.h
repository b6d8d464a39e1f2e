/// The root canvas view that every screen's view lives under: it blends the canvas scaling between
/// fitting the width and fitting the height by the screen's aspect ratio, and is never locked by
/// the controller life cycle.
#pragma once
#include "engine/core/AnimationCurve.h"
#include "framework/ui/UIView.h"

#include <optional>

namespace Engine {
class CanvasScaler;
}

namespace Vantle {

class UICanvasView : public UIView {
public:
    /// Aspect ratio (width / height) to the width-or-height match; the game's standard curve
    /// (width at 4:3, half at 16:9, height at 2.165 and wider) when unset.
    std::optional<Engine::AnimationCurve> CanvasScaleCurve;

    Engine::CanvasScaler* CanvasScaler() const { return mCanvasScaler; }
    float CurrentAspect() const { return mCurrentAspect; }

    void DisableInteraction() override {}
    void RestoreInteraction() override {}
    /// Applies the match for this aspect ratio when it differs from the last one applied.
    void ApplyAspect(float aspect);

    static void Describe(Engine::FieldTable<UICanvasView>& fields);

protected:
    void OnCreated() override;
    void Update() override;

private:
    Engine::CanvasScaler* mCanvasScaler = nullptr;
    float mCurrentAspect = 0;
};

} // namespace Vantle
