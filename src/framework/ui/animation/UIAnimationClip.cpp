/*
 * Works out from a clip's curve bindings which channels it animates and how long it runs. Two
 * fixed tables map each channel to its property names, and a channel's bit is set when at least
 * one of its names has a curve with keys. The same names are used by the reference behaviour to
 * look curves up, so a renamed property must change in both places.
 */
#include "framework/ui/animation/UIAnimationClip.h"

#include <algorithm>
#include <utility>

namespace Vantle::UIAnimation {

namespace {
const std::vector<std::pair<UIAnimationChannel, std::vector<std::string>>>& ChannelNames() {
    static const std::vector<std::pair<UIAnimationChannel, std::vector<std::string>>> names{
        {Color, {"_tint.r", "_tint.g", "_tint.b", "_tint.a"}},
        {CanvasAlpha, {"_canvasAlpha"}},
        {Scale, {"_scale.x", "_scale.y"}},
        {Translation, {"_translation.x", "_translation.y"}},
        {Rotation, {"_rotation"}},
        {ColorWeight, {"_colorWeight"}},
        {Size, {"_size.x", "_size.y"}},
    };
    return names;
}
// _colorWeight belongs to both groups, so a clip with only that curve reports RGB and A here,
// though ChannelNames gives it just ColorWeight.
const std::vector<std::pair<UIAnimationColorTintChannel, std::vector<std::string>>>& TintNames() {
    static const std::vector<std::pair<UIAnimationColorTintChannel, std::vector<std::string>>> names{
        {RGB, {"_tint.r", "_tint.g", "_tint.b", "_colorWeight"}},
        {A, {"_tint.a", "_colorWeight"}},
    };
    return names;
}
const std::vector<std::string> kNoNames;
} // namespace

// Matches a single channel; None or several bits combined find no entry and give the empty list.
const std::vector<std::string>& UIAnimationClip::ChannelCurveNames(UIAnimationChannel channel) {
    for (const auto& [c, names] : ChannelNames())
        if (c == channel) return names;
    return kNoNames;
}

const std::vector<std::string>& UIAnimationClip::ColorChannelCurveNames(UIAnimationColorTintChannel channel) {
    for (const auto& [c, names] : TintNames())
        if (c == channel) return names;
    return kNoNames;
}

// A binding whose curve has no keys counts as absent.
bool UIAnimationClip::HasAnyCurve(const std::vector<std::string>& propertyNames) const {
    return std::any_of(_curveBindings.begin(), _curveBindings.end(), [&](const CurveBinding& b) {
        return b.Curve.Length() > 0 &&
               std::find(propertyNames.begin(), propertyNames.end(), b.PropertyName) != propertyNames.end();
    });
}

// One curve of a group is enough: _scale.x alone sets Scale, and the reader supplies a default for
// _scale.y.
unsigned UIAnimationClip::Channels() const {
    unsigned channels = None;
    for (const auto& [c, names] : ChannelNames())
        if (HasAnyCurve(names)) channels |= c;
    return channels;
}

unsigned UIAnimationClip::ColorChannels() const {
    unsigned channels = TintNone;
    for (const auto& [c, names] : TintNames())
        if (HasAnyCurve(names)) channels |= c;
    return channels;
}

// The time of the last key, not the span between keys: keys at 1 and 3 give 3. Relies on the keys
// being in time order.
float UIAnimationClip::CurveDuration(const Engine::AnimationCurve* curve) {
    return curve && curve->Length() > 0 ? curve->Keys.back().Time : 0.0f;
}

// The longest curve decides, whatever its property name: curves ending at 0.5 and 2 give 2, and no
// bindings give 0.
float UIAnimationClip::Duration() const {
    float duration = 0;
    for (const CurveBinding& b : _curveBindings)
        duration = std::max(duration, CurveDuration(&b.Curve));
    return duration;
}

void UIAnimationClip::CurveBinding::Describe(Engine::FieldTable<CurveBinding>& fields) {
    fields.Add("PropertyName", &CurveBinding::PropertyName);
    fields.Add("Curve", &CurveBinding::Curve);
}

void UIAnimationClip::Describe(Engine::FieldTable<UIAnimationClip>& fields) {
    fields.Add("_version", &UIAnimationClip::_version);
    fields.Add("_curveBindings", &UIAnimationClip::_curveBindings);
}

} // namespace Vantle::UIAnimation
