/// The channels a UI animation drives, and the curve asset that drives them: each curve is named
/// after the inline behaviour's field it stands for ("_scale.x", "_tint.a", ...).
#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/scene/Asset.h"

#include <string>
#include <vector>

namespace Vantle::UIAnimation {

enum UIAnimationChannel : unsigned {
    None = 0,
    Color = 2,
    CanvasAlpha = 4,
    Scale = 8,
    Rotation = 16,
    Translation = 32,
    ColorWeight = 64,
    Size = 128,
    All = 254
};

/// Which parts of the element's colour the blended colour replaces.
enum UIAnimationColorTintChannel : unsigned { TintNone = 0, RGB = 2, A = 4, TintAll = 6 };

class UIAnimationClip : public Engine::Asset {
public:
    static constexpr int UIAnimationClipVersion = 1;

    struct CurveBinding {
        std::string PropertyName;
        Engine::AnimationCurve Curve;
        static void Describe(Engine::FieldTable<CurveBinding>& fields);
    };

    explicit UIAnimationClip(std::string name = {}) : Engine::Asset(std::move(name)) {}

    int _version = UIAnimationClipVersion;
    std::vector<CurveBinding> _curveBindings;

    int Version() const { return _version; }
    const std::vector<CurveBinding>& CurveBindings() const { return _curveBindings; }
    /// Every channel with at least one keyed curve.
    unsigned Channels() const;
    unsigned ColorChannels() const;
    bool HasAnyCurve(const std::vector<std::string>& propertyNames) const;
    /// Seconds: the end of the longest keyed curve.
    float Duration() const;

    static const std::vector<std::string>& ChannelCurveNames(UIAnimationChannel channel);
    static const std::vector<std::string>& ColorChannelCurveNames(UIAnimationColorTintChannel channel);
    static float CurveDuration(const Engine::AnimationCurve* curve);

    static void Describe(Engine::FieldTable<UIAnimationClip>& fields);
};

} // namespace Vantle::UIAnimation
