/// A screen transition that fades canvas groups over real time: the leaving or covered views out,
/// the coming or uncovered view in. All fades share one list, so when the out phase is not waited
/// for, the fades out go on under the fade in and the transition waits for both.
#pragma once
#include "framework/ui/UITransitionController.h"

namespace Engine {
class CanvasGroup;
}

namespace Vantle {

class CanvasAlphaTransitionController : public UITransitionController {
public:
    struct CanvasFadeGroup {
        enum class FadeDirection { In = 0, Out = 1 };
        Engine::CanvasGroup* CanvasGroup = nullptr;
        FadeDirection Direction = FadeDirection::In;
        float Alpha = 1;        ///< The alpha when the fade began.
        float FadeDuration = 0; ///< Seconds elapsed.
        float FadeLength = 1;   ///< Seconds.
    };

    using UITransitionController::UITransitionController;

    bool _waitForOutTransition = true;
    float _fadeInLength = 1;  ///< Seconds.
    float _fadeOutLength = 1; ///< Seconds.
    float _targetAlpha = 1;   ///< 0 to 1.

    bool WaitForOutTransition() const override { return _waitForOutTransition; }

    static void Describe(Engine::FieldTable<CanvasAlphaTransitionController>& fields);

protected:
    void OnBeginDefocus() override { FadeOut(); }
    void OnBeginTransitionOut() override { FadeOut(); }
    void OnBeginRegainFocus() override { FadeIn(); }
    void OnBeginTransitionIn() override { FadeIn(); }
    bool OnUpdateTransitionOut() override { return Advance(); }
    bool OnUpdateLosingFocus() override { return Advance(); }
    bool OnUpdateRegainingFocus() override { return Advance(); }
    bool OnUpdateTransitionIn() override { return Advance(); }

private:
    void FadeOut();
    void FadeIn();
    bool Advance();
    std::vector<CanvasFadeGroup> mCanvasGroups;
};

} // namespace Vantle
