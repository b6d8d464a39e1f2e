/// The clips that can be placed on a UI animation track: one with values typed in, one that plays a
/// curve asset, and a spacer that only takes up time.
#pragma once
#include "engine/timeline/PlayableAsset.h"
#include "framework/palettes/PaletteColorField.h"
#include "framework/ui/animation/UIAnimationBehaviour.h"

#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Vantle::UIAnimation {

class UIAnimationTimelineClipBase : public Engine::PlayableAsset {
public:
    bool UseReferenceSize = false;
    Engine::Vector2 ReferenceSize{0, 0}; ///< Canvas units.
    /// The director's named reference to the rect transform whose size is the reference.
    std::string ReferenceComponent;
    bool UsePaletteColor = false;
    Engine::Color TargetColor = Engine::Color::White();
    PaletteColorField PaletteTargetColor;
    /// Written by the track when it builds the clip.
    double TimelineDuration = 0;
    Engine::Object* ClipBoundObject = nullptr;

    static void Describe(Engine::FieldTable<UIAnimationTimelineClipBase>& fields);

protected:
    void InitializeBehaviour(Engine::PlayableGraph& graph, Engine::Object* owner,
                             UIAnimationBehaviourBase& behaviour, unsigned channels,
                             unsigned colorChannels) const;
};

class UIAnimationTimelineClip : public UIAnimationTimelineClipBase {
public:
    UIAnimationBehaviour Template;
    unsigned Channels = None;
    unsigned ColorChannels = TintNone;

    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour(Engine::PlayableGraph& graph,
                                                               Engine::Object* owner) override;
    static void Describe(Engine::FieldTable<UIAnimationTimelineClip>& fields);
};

class UIAnimationReferenceTimelineClip : public UIAnimationTimelineClipBase {
public:
    static constexpr double DefaultDuration = 0.25;
    Engine::Handle<UIAnimationClip> AnimationClip;

    std::optional<double> NaturalDuration() const override {
        return AnimationClip ? static_cast<double>(AnimationClip.Get().Duration()) : DefaultDuration;
    }
    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour(Engine::PlayableGraph& graph,
                                                               Engine::Object* owner) override;
    static void Describe(Engine::FieldTable<UIAnimationReferenceTimelineClip>& fields);
};

/// Takes part in blends with its neighbours but drives nothing.
class UIAnimationSpacerTimelineClip : public Engine::PlayableAsset {
public:
    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour(Engine::PlayableGraph&,
                                                               Engine::Object*) override {
        return std::make_unique<UIAnimationBehaviour>();
    }
};

} // namespace Vantle::UIAnimation
