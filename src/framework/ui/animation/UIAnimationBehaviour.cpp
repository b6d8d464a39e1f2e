/*
 * Feeds a UI animation from curves: SetClip indexes a clip's curves by property name, and the
 * channel reads look them up at a time in seconds, with a default for a missing or keyless curve.
 */
#include "framework/ui/animation/UIAnimationBehaviour.h"

namespace Vantle::UIAnimation {

void UIAnimationBehaviour::Describe(Engine::FieldTable<UIAnimationBehaviour>& fields) {
    fields.Add("_translation", &UIAnimationBehaviour::_translation);
    fields.Add("_scale", &UIAnimationBehaviour::_scale);
    fields.Add("_rotation", &UIAnimationBehaviour::_rotation);
    fields.Add("_canvasAlpha", &UIAnimationBehaviour::_canvasAlpha);
    fields.Add("_tint", &UIAnimationBehaviour::_tint);
    fields.Add("_colorWeight", &UIAnimationBehaviour::_colorWeight);
    fields.Add("_size", &UIAnimationBehaviour::_size);
}

void UIAnimationReferenceBehaviour::SetClip(const UIAnimationClip* clip) {
    if (!clip) return;
    mDuration = clip->Duration();
    // Needed because emplace never overwrites: curves of an earlier clip would otherwise stay in
    // use. For the same reason the first of two bindings with one name wins.
    mCurveMap.clear();
    for (const auto& binding : clip->CurveBindings())
        mCurveMap.emplace(binding.PropertyName, &binding.Curve);
}

float UIAnimationReferenceBehaviour::EvaluateCurve(const std::string& curveName, float time,
                                                   float defaultValue) const {
    auto at = mCurveMap.find(curveName);
    if (at == mCurveMap.end() || !at->second || at->second->Length() == 0) return defaultValue;
    return at->second->Evaluate(time);
}

Engine::Color UIAnimationReferenceBehaviour::ProcessColor(float w, float n) {
    // A missing red, green or blue curve reads as 0 but a missing alpha as 1, so a clip with only
    // an alpha curve yields black.
    return Engine::Color(Curve("_tint.r", n, 0), Curve("_tint.g", n, 0), Curve("_tint.b", n, 0),
                         Curve("_tint.a", n, 1)) *
           w;
}

} // namespace Vantle::UIAnimation
