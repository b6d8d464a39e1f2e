/*
 * Builds the behaviours that a UI animation mixer reads from the clips placed on its track. Both
 * CreateBehaviour methods make a fresh behaviour and pass it through InitializeBehaviour, which
 * settles its channels, duration, reference size and target colour. The track must have written
 * TimelineDuration and ClipBoundObject on the clip before that, because they are read once and not
 * looked at again.
 */
#include "framework/ui/animation/UIAnimationTimelineClip.h"

#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableGraph.h"
#include "engine/ui/RectTransform.h"

namespace Vantle::UIAnimation {

namespace {
// Accepts a rect transform, another component beside one, or the scene object holding it. A null
// object fails every cast and so gives null.
Engine::RectTransform* RectOf(Engine::Object* object) {
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(object)) return rect;
    if (auto* component = dynamic_cast<Engine::Component*>(object))
        return component->GetSceneObject().GetComponent<Engine::RectTransform>();
    if (auto* sceneObject = dynamic_cast<Engine::SceneObject*>(object))
        return sceneObject->GetComponent<Engine::RectTransform>();
    return nullptr;
}
} // namespace

void UIAnimationTimelineClipBase::InitializeBehaviour(Engine::PlayableGraph& graph, Engine::Object* owner,
                                                      UIAnimationBehaviourBase& behaviour, unsigned channels,
                                                      unsigned colorChannels) const {
    behaviour.Channels = channels;
    behaviour.ColorChannels = colorChannels;
    behaviour.Duration = TimelineDuration;
    if (UseReferenceSize) {
        behaviour.ReferenceSize = ReferenceSize;
    } else {
        // The named reference wins, then the element bound to the track, then the owner. A name
        // that resolves to something without a rect transform falls through as well; if nothing
        // has one, the behaviour keeps the ReferenceSize it was made with.
        Engine::RectTransform* rect =
            ReferenceComponent.empty() ? nullptr : RectOf(graph.Resolve(ReferenceComponent));
        if (!rect) rect = RectOf(ClipBoundObject ? ClipBoundObject : owner);
        // Fixed now: later layout changes do not move the reference.
        if (rect) behaviour.ReferenceSize = rect->Rect().Size();
    }
    behaviour.TargetColor = UsePaletteColor ? PaletteTargetColor.GetColor() : TargetColor;
}

void UIAnimationTimelineClipBase::Describe(Engine::FieldTable<UIAnimationTimelineClipBase>& fields) {
    fields.Add("UseReferenceSize", &UIAnimationTimelineClipBase::UseReferenceSize);
    fields.Add("ReferenceSize", &UIAnimationTimelineClipBase::ReferenceSize);
    fields.Add("ReferenceComponent", &UIAnimationTimelineClipBase::ReferenceComponent);
    fields.Add("UsePaletteColor", &UIAnimationTimelineClipBase::UsePaletteColor);
    fields.Add("TargetColor", &UIAnimationTimelineClipBase::TargetColor);
    fields.Add("PaletteTargetColor", &UIAnimationTimelineClipBase::PaletteTargetColor);
}

std::unique_ptr<Engine::PlayableBehaviour>
UIAnimationTimelineClip::CreateBehaviour(Engine::PlayableGraph& graph, Engine::Object* owner) {
    // Works on a copy, so the duration, reference size and colour filled in next do not end up in
    // the clip's own Template.
    auto behaviour = std::make_unique<UIAnimationBehaviour>(Template);
    InitializeBehaviour(graph, owner, *behaviour, Channels, ColorChannels);
    return behaviour;
}

void UIAnimationTimelineClip::Describe(Engine::FieldTable<UIAnimationTimelineClip>& fields) {
    fields.Base<UIAnimationTimelineClipBase>();
    fields.Add("Template", &UIAnimationTimelineClip::Template);
    fields.Add("Channels", &UIAnimationTimelineClip::Channels);
    fields.Add("ColorChannels", &UIAnimationTimelineClip::ColorChannels);
}

std::unique_ptr<Engine::PlayableBehaviour>
UIAnimationReferenceTimelineClip::CreateBehaviour(Engine::PlayableGraph& graph, Engine::Object* owner) {
    auto behaviour = std::make_unique<UIAnimationReferenceBehaviour>();
    // Without a clip asset the behaviour gets no channels, so the mixer finds it among its inputs
    // but adds nothing for it.
    const UIAnimationClip* clip = AnimationClip.TryGet();
    behaviour->SetClip(clip);
    InitializeBehaviour(graph, owner, *behaviour, clip ? clip->Channels() : None,
                        clip ? clip->ColorChannels() : TintNone);
    return behaviour;
}

void UIAnimationReferenceTimelineClip::Describe(
    Engine::FieldTable<UIAnimationReferenceTimelineClip>& fields) {
    fields.Base<UIAnimationTimelineClipBase>();
    fields.Add("AnimationClip", &UIAnimationReferenceTimelineClip::AnimationClip);
}

} // namespace Vantle::UIAnimation
