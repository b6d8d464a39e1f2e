/// A timeline track bound to one UI element: its mixer blends the clips' weighted channel values
/// with the element's own values, captured the first time the track binds it, and writes the
/// result through channel bindings to the element's graphic, canvas group and rect transform.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/timeline/TrackAsset.h"
#include "framework/ui/animation/UIAnimationBehaviour.h"

#include <map>
#include <memory>

namespace Engine {
class CanvasGroup;
class Graphic;
class PlayableDirector;
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Vantle::UIAnimation {

class IColorChannelBinding {
public:
    virtual ~IColorChannelBinding() = default;
    virtual Engine::Color DefaultColor() const = 0;
    virtual void TargetColor(Engine::Color color) = 0;
};
class ICanvasAlphaChannelBinding {
public:
    virtual ~ICanvasAlphaChannelBinding() = default;
    virtual float DefaultAlpha() const = 0;
    virtual void TargetAlpha(float alpha) = 0;
};
class ISizeChannelBinding {
public:
    virtual ~ISizeChannelBinding() = default;
    virtual Engine::Vector2 DefaultSize() const = 0;
    virtual void TargetSize(Engine::Vector2 size) = 0;
};
class IScaleChannelBinding {
public:
    virtual ~IScaleChannelBinding() = default;
    virtual Engine::Vector2 DefaultScale() const = 0;
    virtual void TargetScale(Engine::Vector2 scale) = 0;
};
class IRotationChannelBinding {
public:
    virtual ~IRotationChannelBinding() = default;
    virtual float DefaultEulerAngles() const = 0; ///< Degrees about z.
    virtual void TargetEulerAngles(float degrees) = 0;
};
class ITranslationChannelBinding {
public:
    virtual ~ITranslationChannelBinding() = default;
    virtual Engine::Vector2 DefaultPosition() const = 0;
    virtual void TargetPosition(Engine::Vector2 position) = 0;
};

/// The bindings of one element; shared by every mixer the track makes for it.
struct TrackMixerBinding {
    bool Previewable = false;
    std::shared_ptr<IColorChannelBinding> ColorBinding;
    std::shared_ptr<ICanvasAlphaChannelBinding> CanvasAlphaBinding;
    std::shared_ptr<IScaleChannelBinding> ScaleBinding;
    std::shared_ptr<IRotationChannelBinding> RotationBinding;
    std::shared_ptr<ITranslationChannelBinding> TranslationBinding;
    std::shared_ptr<ISizeChannelBinding> SizeBinding;
};

class UIAnimationMixerBehaviour : public Engine::PlayableBehaviour {
public:
    TrackMixerBinding Bindings;
    unsigned ActiveChannels() const { return mActiveChannels; }

    /// Keeps its sums in locals and allocates nothing: it runs for every animated element each frame.
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Object* playerData) override;
    void OnPlayableDestroy(Engine::Playable&) override {
        Bindings.Previewable = false;
        mActiveChannels = None;
    }

private:
    unsigned mActiveChannels = None;
};

class UIAnimationTrackBase : public Engine::TrackAsset {
public:
    std::unique_ptr<Engine::PlayableBehaviour>
    CreateTrackMixer(Engine::PlayableGraph& graph, Engine::Object* owner, int inputCount) override;
    std::unique_ptr<Engine::PlayableBehaviour> CreateClipBehaviour(Engine::PlayableGraph& graph,
                                                                   Engine::Object* owner,
                                                                   Engine::TimelineClip& clip) override;

    bool HasAnyChannelBinding(unsigned channels) const;
    /// The element the director binds to this track (to the parent track for a sub-track).
    Engine::SceneObject* BoundObject(const Engine::PlayableDirector& director) const;

protected:
    virtual void Bind(TrackMixerBinding& binding, Engine::SceneObject& bindingObject,
                      Engine::PlayableDirector& director) = 0;

private:
    std::map<const Engine::SceneObject*, std::pair<Engine::Handle<Engine::SceneObject>, TrackMixerBinding>>
        mTrackMixerBindings;
};

class UIAnimationTrack : public UIAnimationTrackBase {
public:
    static constexpr const char* RebuildLayoutTargetId = "RebuildLayoutTarget";
    bool _rebuildLayoutOnSizeDeltaChange = false;

    static void Describe(Engine::FieldTable<UIAnimationTrack>& fields);

protected:
    void Bind(TrackMixerBinding& binding, Engine::SceneObject& bindingObject,
              Engine::PlayableDirector& director) override;
};

} // namespace Vantle::UIAnimation
