/*
 * Fades the canvas groups of outgoing views to zero and that of the incoming view up from zero.
 * `FadeOut` and `FadeIn` add records to one shared list, and each call of `Advance` moves all of
 * them on by a frame and returns true once none is left.
 */
#include "framework/ui/CanvasAlphaTransitionController.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Vantle {

void CanvasAlphaTransitionController::FadeOut() {
    for (UIViewController* controller : OutControllers()) {
        if (!controller || !controller->View() || !controller->View()->CanvasGroup()) continue;
        Engine::CanvasGroup* group = controller->View()->CanvasGroup();
        // The present alpha is the starting point, so a group at 0.6 fades from there without
        // jumping to 1.
        mCanvasGroups.push_back(
            {group, CanvasFadeGroup::FadeDirection::Out, group->Alpha, 0, _fadeOutLength});
    }
}

void CanvasAlphaTransitionController::FadeIn() {
    UIViewController* controller = InController();
    if (!controller || !controller->View() || !controller->View()->CanvasGroup()) return;
    mCanvasGroups.push_back(
        {controller->View()->CanvasGroup(), CanvasFadeGroup::FadeDirection::In, 1, 0, _fadeInLength});
}

bool CanvasAlphaTransitionController::Advance() {
    // Unscaled time keeps fades running while the game's time scale is zero.
    const float delta = Engine::Time::UnscaledDeltaTime();
    for (size_t i = mCanvasGroups.size(); i-- > 0;) {
        CanvasFadeGroup& fade = mCanvasGroups[i];
        // `FadeDuration` is the time elapsed so far, capped so that the last step lands exactly on
        // the end value. With a length of 0.5 and frames of 0.2 it goes 0.2, 0.4, 0.5, and `f`
        // goes 0.4, 0.8, 1.
        fade.FadeDuration = std::min(fade.FadeDuration + delta, fade.FadeLength);
        // A length of zero skips the division and completes the fade in its first step.
        const float f = fade.FadeLength > 0 ? fade.FadeDuration / fade.FadeLength : 1.0f;
        fade.CanvasGroup->Alpha = fade.Direction == CanvasFadeGroup::FadeDirection::Out
                                      ? Engine::Mathf::Lerp(fade.Alpha, 0.0f, f)
                                      : Engine::Mathf::Lerp(0.0f, _targetAlpha, f);
        if (fade.FadeDuration >= fade.FadeLength)
            mCanvasGroups.erase(mCanvasGroups.begin() + static_cast<ptrdiff_t>(i));
    }
    return mCanvasGroups.empty();
}

void CanvasAlphaTransitionController::Describe(Engine::FieldTable<CanvasAlphaTransitionController>& fields) {
    fields.Base<UITransitionController>();
    fields.Add("_waitForOutTransition", &CanvasAlphaTransitionController::_waitForOutTransition);
    fields.Add("_fadeInLength", &CanvasAlphaTransitionController::_fadeInLength);
    fields.Add("_fadeOutLength", &CanvasAlphaTransitionController::_fadeOutLength);
    fields.Add("_targetAlpha", &CanvasAlphaTransitionController::_targetAlpha);
}

} // namespace Vantle
