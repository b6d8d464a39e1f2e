/// What one clip of a UI animation track contributes at a time: each channel's value already
/// multiplied by the clip's weight. The inline kind holds constant values typed into the clip; the
/// reference kind reads a curve asset stretched over the clip's length.
#pragma once
#include "engine/core/Math.h"
#include "engine/timeline/PlayableBehaviour.h"
#include "framework/ui/animation/UIAnimationClip.h"

#include <map>
#include <string>

namespace Vantle::UIAnimation {

// The defaults ignore both arguments and return zeros, except for canvas alpha, so a derived class
// overrides just the channels it drives. The public fields are inputs that none of the Process
// methods here read.
class UIAnimationBehaviourBase : public Engine::PlayableBehaviour {
public:
    Engine::Vector2 ReferenceSize{0, 0}; ///< Canvas units.
    Engine::Color TargetColor = Engine::Color::White();
    double Duration = 0; ///< Seconds of the clip on the timeline.
    // A bit mask, as is ColorChannels; both start with no bit set.
    unsigned Channels = None;
    unsigned ColorChannels = TintNone;

    virtual Engine::Color ProcessColor(float inputWeight, float normalizedTime) {
        (void)inputWeight, (void)normalizedTime;
        return {0, 0, 0, 0};
    }
    virtual float ProcessCanvasAlpha(float inputWeight, float normalizedTime) {
        (void)inputWeight, (void)normalizedTime;
        // Unlike the other defaults this is not 0 and does not scale with the weight.
        return 1;
    }
    virtual Engine::Vector2 ProcessScale(float inputWeight, float normalizedTime) {
        (void)inputWeight, (void)normalizedTime;
        return {0, 0};
    }
    virtual float ProcessRotation(float inputWeight, float normalizedTime) {
        (void)inputWeight, (void)normalizedTime;
        return 0;
    }
    virtual Engine::Vector2 ProcessTranslation(float inputWeight, float normalizedTime) {
        (void)inputWeight, (void)normalizedTime;
        return {0, 0};
    }
    virtual float ProcessColorWeight(float inputWeight, float normalizedTime) {
        (void)inputWeight, (void)normalizedTime;
        return 0;
    }
    virtual Engine::Vector2 ProcessSize(float inputWeight, float normalizedTime) {
        (void)inputWeight, (void)normalizedTime;
        return {0, 0};
    }
};

// Ignores the normalized time, so a clip holds one value for its whole length and only the weight
// varies it: a _rotation of 90 at weight 0.5 gives 45.
class UIAnimationBehaviour : public UIAnimationBehaviourBase {
public:
    Engine::Vector2 _translation{0, 0}; ///< In reference sizes.
    // Starts at 0, so an untouched clip contributes no scale, whereas the reference kind falls
    // back to 1 when a scale curve is missing.
    Engine::Vector2 _scale{0, 0};
    float _rotation = 0; ///< Degrees.
    float _canvasAlpha = 1;
    Engine::Color _tint = Engine::Color::White();
    float _colorWeight = 0;
    Engine::Vector2 _size{0, 0}; ///< 0 the element's own size, 1 the reference size, per axis.

    Engine::Color ProcessColor(float w, float) override { return _tint * w; }
    float ProcessCanvasAlpha(float w, float) override { return _canvasAlpha * w; }
    Engine::Vector2 ProcessScale(float w, float) override { return _scale * w; }
    float ProcessRotation(float w, float) override { return _rotation * w; }
    Engine::Vector2 ProcessTranslation(float w, float) override { return _translation * w; }
    float ProcessColorWeight(float w, float) override { return _colorWeight * w; }
    Engine::Vector2 ProcessSize(float w, float) override { return _size * w; }

    static void Describe(Engine::FieldTable<UIAnimationBehaviour>& fields);
};

// Each Process method reads its curves by name and multiplies the result by the weight. Until
// SetClip is given a clip the map is empty and the defaults passed in each call apply.
class UIAnimationReferenceBehaviour : public UIAnimationBehaviourBase {
public:
    /// A missing clip changes nothing.
    void SetClip(const UIAnimationClip* clip);
    // Expects seconds on the curve's own axis; Curve does that conversion before calling.
    float EvaluateCurve(const std::string& curveName, float normalizedClipTime, float defaultValue) const;

    Engine::Color ProcessColor(float w, float n) override;
    float ProcessCanvasAlpha(float w, float n) override { return Curve("_canvasAlpha", n, 1) * w; }
    Engine::Vector2 ProcessScale(float w, float n) override {
        // The axes fall back separately: with only a _scale.x curve, at value 2 and weight 0.5,
        // the result is (1, 0.5).
        return Engine::Vector2{Curve("_scale.x", n, 1), Curve("_scale.y", n, 1)} * w;
    }
    float ProcessRotation(float w, float n) override { return Curve("_rotation", n, 0) * w; }
    Engine::Vector2 ProcessTranslation(float w, float n) override {
        return Engine::Vector2{Curve("_translation.x", n, 0), Curve("_translation.y", n, 0)} * w;
    }
    float ProcessColorWeight(float w, float n) override { return Curve("_colorWeight", n, 0) * w; }
    Engine::Vector2 ProcessSize(float w, float n) override {
        return Engine::Vector2{Curve("_size.x", n, 0), Curve("_size.y", n, 0)} * w;
    }

private:
    // Turns a position from 0 to 1 into curve seconds: with mDuration 2, position 0.25 reads the
    // curve at 0.5. The longest curve sets mDuration for all, so a shorter one is also read past
    // its last key.
    float Curve(const std::string& name, float normalizedTime, float defaultValue) const {
        return EvaluateCurve(name, mDuration * normalizedTime, defaultValue);
    }
    float mDuration = 0; ///< Seconds of the clip's curves.
    // Points into the clip given to SetClip and owns nothing, so that clip and its bindings must
    // stay in place while this is in use.
    std::map<std::string, const Engine::AnimationCurve*> mCurveMap;
};

} // namespace Vantle::UIAnimation
