/*
 * Blends the clips of a UI animation track and applies the result to the bound element. Each frame
 * the mixer sums its inputs' channel values, lets the element's defaults make up for missing
 * weight, and hands the totals to the channel bindings. CreateTrackMixer gets those bindings from
 * Bind once per element and keeps them in the track, so later mixers work from the same defaults.
 * CreateClipBehaviour gives each UI clip its element and duration before the clip builds its
 * behaviour.
 */
#include "framework/ui/animation/UIAnimationTrack.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/PlayableGraph.h"
#include "engine/timeline/TimelineClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/animation/UIAnimationTimelineClip.h"

#include <algorithm>

namespace Vantle::UIAnimation {

namespace {

// Remembers the tint at construction, so the default stays put while TargetColor overwrites the
// graphic. The handle is tested on each write because the graphic can go away before the binding
// does.
class GraphicTrackBinding final : public IColorChannelBinding {
public:
    explicit GraphicTrackBinding(Engine::Graphic& graphic)
        : mGraphic(&graphic), mDefault(graphic.TintColor) {}
    Engine::Color DefaultColor() const override { return mDefault; }
    void TargetColor(Engine::Color color) override {
        if (mGraphic) mGraphic.Get().TintColor = color;
    }

private:
    Engine::Handle<Engine::Graphic> mGraphic;
    Engine::Color mDefault;
};

class CanvasGroupTrackBinding final : public ICanvasAlphaChannelBinding {
public:
    explicit CanvasGroupTrackBinding(Engine::CanvasGroup& group) : mGroup(&group), mDefault(group.Alpha) {}
    float DefaultAlpha() const override { return mDefault; }
    void TargetAlpha(float alpha) override {
        if (mGroup) mGroup.Get().Alpha = alpha;
    }

private:
    Engine::Handle<Engine::CanvasGroup> mGroup;
    float mDefault;
};

// One object serves four channels, so their defaults are all read at the same moment, before the
// animation writes to any of them.
class RectTransformTrackBinding final : public IScaleChannelBinding,
                                        public ISizeChannelBinding,
                                        public IRotationChannelBinding,
                                        public ITranslationChannelBinding {
public:
    RectTransformTrackBinding(Engine::RectTransform& rect, Engine::RectTransform* rebuild)
        : mRect(&rect), mRebuildLayoutTarget(rebuild) {
        mDefaultSize = rect.Rect().Size();
        mDefaultSizeDelta = rect.SizeDelta;
        Engine::Vector3 scale = rect.GetTransform().LocalScale();
        mDefaultScale = {scale.x, scale.y};
        mDefaultEuler = rect.GetTransform().LocalEulerAngles().z;
        mDefaultPosition = rect.AnchoredPosition;
    }
    Engine::Vector2 DefaultSize() const override { return mDefaultSize; }
    Engine::Vector2 DefaultScale() const override { return mDefaultScale; }
    float DefaultEulerAngles() const override { return mDefaultEuler; }
    Engine::Vector2 DefaultPosition() const override { return mDefaultPosition; }
    void TargetScale(Engine::Vector2 s) override {
        if (mRect) mRect.Get().GetTransform().SetLocalScale({s.x, s.y, 1});
    }
    void TargetSize(Engine::Vector2 size) override {
        if (!mRect) return;
        // Adds the change in size to the starting delta, since SizeDelta need not equal the rect's
        // size. With a default size of 200 and a delta of -20, a target of 250 gives -20 + 50 =
        // 30.
        mRect.Get().SizeDelta = mDefaultSizeDelta + (size - mDefaultSize);
        if (mRebuildLayoutTarget) Engine::UISystem::Main().RebuildImmediate(mRebuildLayoutTarget.Get());
    }
    void TargetEulerAngles(float degrees) override {
        if (!mRect) return;
        // Reads the current angles back so that only z is replaced and x and y keep what they
        // have.
        Engine::Vector3 euler = mRect.Get().GetTransform().LocalEulerAngles();
        mRect.Get().GetTransform().SetLocalEulerAngles({euler.x, euler.y, degrees});
    }
    void TargetPosition(Engine::Vector2 p) override {
        if (mRect) mRect.Get().AnchoredPosition = p;
    }

private:
    Engine::Handle<Engine::RectTransform> mRect;
    // Null when the track does not ask for a rebuild; TargetSize then leaves the layout alone.
    Engine::Handle<Engine::RectTransform> mRebuildLayoutTarget;
    Engine::Vector2 mDefaultSize, mDefaultSizeDelta, mDefaultScale, mDefaultPosition;
    float mDefaultEuler = 0;
};

Engine::SceneObject* AsSceneObject(Engine::Object* object) {
    if (auto* sceneObject = dynamic_cast<Engine::SceneObject*>(object)) return sceneObject;
    if (auto* component = dynamic_cast<Engine::Component*>(object)) return &component->GetSceneObject();
    return nullptr;
}

} // namespace

// The Process calls return values already scaled by the input's weight, so they are added as they
// come. The weights are summed beside them to work out how much of the default is still due.
void UIAnimationMixerBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                             Engine::Object* playerData) {
    Engine::SceneObject* bound = AsSceneObject(playerData);
    if (!bound || bound->IsDestroyed()) return;
    Engine::Color c{0, 0, 0, 0}, t{0, 0, 0, 0};
    float wc = 0, wt = 0, alpha = 0, wa = 0, rotation = 0, wsc = 0;
    Engine::Vector2 size{0, 0}, ws{0, 0}, scale{0, 0}, translation{0, 0};
    unsigned mask = TintNone;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        Engine::Playable* input = playable.GetInput(i);
        auto* b = input ? input->GetBehaviour<UIAnimationBehaviourBase>() : nullptr;
        if (!b) continue;
        const float w = playable.GetInputWeight(i);
        // Clip time as a fraction of its length: 0.5 s into a 2 s clip gives 0.25. A zero duration
        // gives 0 instead of a division by zero.
        const float n = b->Duration != 0 ? static_cast<float>(input->GetTime() / b->Duration) : 0.0f;
        // Inputs at weight 0 are counted too, and the set is kept between frames until the
        // playable is destroyed. A channel therefore goes on being written while no clip has
        // weight, which is what brings the element back to its default.
        mActiveChannels |= b->Channels;
        mask |= b->ColorChannels;
        if (b->Channels & Color) {
            c = c + b->ProcessColor(w, n);
            wc += w;
        }
        if (b->Channels & ColorWeight) {
            // Here the animated value is itself the weight: k says how far to go towards the
            // clip's TargetColor, and wt collects it.
            float k = b->ProcessColorWeight(w, n);
            t = t + b->TargetColor * k;
            wt += k;
        }
        if (b->Channels & CanvasAlpha) {
            alpha += b->ProcessCanvasAlpha(w, n);
            wa += w;
        }
        if (b->Channels & Rotation) rotation += b->ProcessRotation(w, n);
        if (b->Channels & Size) {
            Engine::Vector2 s = b->ProcessSize(w, n);
            ws = ws + s * w;
            // Sizes are animated as fractions of the reference: 0.5 of a reference width of 300
            // adds 150.
            size = size + Engine::Vector2{s.x * b->ReferenceSize.x, s.y * b->ReferenceSize.y};
        }
        if (b->Channels & Scale) {
            scale = scale + b->ProcessScale(w, n);
            wsc += w;
        }
        if (b->Channels & Translation) {
            Engine::Vector2 p = b->ProcessTranslation(w, n);
            translation = translation + Engine::Vector2{p.x * b->ReferenceSize.x, p.y * b->ReferenceSize.y};
        }
    }
    if ((mActiveChannels & (Color | ColorWeight)) && Bindings.ColorBinding) {
        const Engine::Color d = Bindings.ColorBinding->DefaultColor();
        // Each of the two colour sums is first brought down to a total weight of 1, so that
        // overlapping clips of one kind cannot crowd out the other kind.
        if (wc > 1) c = c * (1 / wc), wc = 1;
        if (wt > 1) t = t * (1 / wt), wt = 1;
        const float w = wc + wt;
        // The default fills whatever weight is left, and a total above 1 is averaged. With wc = 1
        // and wt = 0.5, w is 1.5: the default gets nothing, and dividing by 1.5 leaves two thirds
        // for c and one third for t.
        Engine::Color x = c + t + d * (1 - std::min(1.0f, w));
        if (w > 1) x = x * (1 / w);
        // Parts of the colour that no input's mask names go out as the default, whatever the blend
        // made of them.
        Engine::Color out = d;
        if (mask & RGB) out.r = x.r, out.g = x.g, out.b = x.b;
        if (mask & A) out.a = x.a;
        Bindings.ColorBinding->TargetColor(out);
    }
    if ((mActiveChannels & CanvasAlpha) && Bindings.CanvasAlphaBinding) {
        const float d = Bindings.CanvasAlphaBinding->DefaultAlpha();
        // A clip holding alpha 0 at weight 0.5 over a default of 1 gives 0 + 1 * 0.5 = 0.5.
        // Capping wa at 1 keeps the default's share from turning negative when clips overlap.
        Bindings.CanvasAlphaBinding->TargetAlpha(alpha + d * (1 - std::min(wa, 1.0f)));
    }
    // Rotation is an offset on the default angle, so it needs no weight sum: with no input adding
    // to it, the default comes out unchanged. A default of 10 degrees and a sum of 45 give 55.
    if ((mActiveChannels & Rotation) && Bindings.RotationBinding)
        Bindings.RotationBinding->TargetEulerAngles(Bindings.RotationBinding->DefaultEulerAngles() +
                                                    rotation);
    if ((mActiveChannels & Size) && Bindings.SizeBinding) {
        const Engine::Vector2 d = Bindings.SizeBinding->DefaultSize();
        Bindings.SizeBinding->TargetSize(
            {size.x + d.x * (1 - std::min(ws.x, 1.0f)), size.y + d.y * (1 - std::min(ws.y, 1.0f))});
    }
    if ((mActiveChannels & Scale) && Bindings.ScaleBinding) {
        const Engine::Vector2 d = Bindings.ScaleBinding->DefaultScale();
        // Scale is an absolute value, unlike rotation and translation, so it is mixed with the
        // default: scale 2 at weight 0.25 over a default of 1 gives 0.5 + 0.75 = 1.25.
        Bindings.ScaleBinding->TargetScale(scale + d * (1 - std::min(wsc, 1.0f)));
    }
    if ((mActiveChannels & Translation) && Bindings.TranslationBinding)
        Bindings.TranslationBinding->TargetPosition(Bindings.TranslationBinding->DefaultPosition() +
                                                    translation);
}

Engine::SceneObject* UIAnimationTrackBase::BoundObject(const Engine::PlayableDirector& director) const {
    const Engine::TrackAsset* track = this;
    // Looks one level up only, and only to a parent that is itself a UI animation track; under any
    // other parent the track uses its own binding.
    if (dynamic_cast<const UIAnimationTrackBase*>(Parent())) track = Parent();
    return AsSceneObject(director.GetBinding(track));
}

std::unique_ptr<Engine::PlayableBehaviour>
UIAnimationTrackBase::CreateTrackMixer(Engine::PlayableGraph& graph, Engine::Object*, int) {
    // Must come before the lookup: the map is keyed by address, and a new object placed where a
    // destroyed one was would otherwise be given the old one's bindings.
    std::erase_if(mTrackMixerBindings, [](const auto& entry) { return !entry.second.first; });
    auto mixer = std::make_unique<UIAnimationMixerBehaviour>();
    Engine::PlayableDirector& director = graph.Director();
    if (Engine::SceneObject* bound = BoundObject(director)) {
        // An element seen before keeps its first bindings. Binding it again when the graph is
        // rebuilt in mid-animation would take the animated values for defaults.
        auto at = mTrackMixerBindings.find(bound);
        if (at == mTrackMixerBindings.end()) {
            TrackMixerBinding binding;
            Bind(binding, *bound, director);
            at = mTrackMixerBindings
                     .emplace(bound, std::make_pair(Engine::Handle<Engine::SceneObject>(bound), binding))
                     .first;
        }
        // Copies the struct but shares the binding objects. With no bound element the mixer's
        // bindings stay null, and it writes nothing.
        mixer->Bindings = at->second.second;
    }
    return mixer;
}

std::unique_ptr<Engine::PlayableBehaviour>
UIAnimationTrackBase::CreateClipBehaviour(Engine::PlayableGraph& graph, Engine::Object* owner,
                                          Engine::TimelineClip& clip) {
    // Has to precede the base call, as the clip reads both fields while it builds its behaviour.
    // Spacer clips are not of this base and pass straight through.
    if (auto* uiClip = dynamic_cast<UIAnimationTimelineClipBase*>(clip.Asset.get())) {
        uiClip->ClipBoundObject = BoundObject(graph.Director());
        uiClip->TimelineDuration = clip.GetDuration();
    }
    return Engine::TrackAsset::CreateClipBehaviour(graph, owner, clip);
}

// Answers from the bindings made so far, for any element the track has met, so it is false until
// CreateTrackMixer has bound one.
bool UIAnimationTrackBase::HasAnyChannelBinding(unsigned channels) const {
    for (const auto& [object, entry] : mTrackMixerBindings) {
        const TrackMixerBinding& b = entry.second;
        if ((channels & CanvasAlpha) && b.CanvasAlphaBinding) return true;
        if ((channels & (Color | ColorWeight)) && b.ColorBinding) return true;
        if ((channels & Rotation) && b.RotationBinding) return true;
        if ((channels & Translation) && b.TranslationBinding) return true;
        if ((channels & Scale) && b.ScaleBinding) return true;
        if ((channels & Size) && b.SizeBinding) return true;
    }
    return false;
}

// A component the element lacks leaves its binding null, and the mixer then skips that channel.
void UIAnimationTrack::Bind(TrackMixerBinding& binding, Engine::SceneObject& object,
                            Engine::PlayableDirector& director) {
    if (auto* graphic = object.GetComponent<Engine::Graphic>())
        binding.ColorBinding = std::make_shared<GraphicTrackBinding>(*graphic);
    if (auto* group = object.GetComponent<Engine::CanvasGroup>())
        binding.CanvasAlphaBinding = std::make_shared<CanvasGroupTrackBinding>(*group);
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) {
        Engine::RectTransform* rebuild = nullptr;
        if (_rebuildLayoutOnSizeDeltaChange) {
            // A reference that is unset or not a rect transform falls back to rebuilding from the
            // element's own rect.
            rebuild = dynamic_cast<Engine::RectTransform*>(director.GetReferenceValue(RebuildLayoutTargetId));
            if (!rebuild) rebuild = rect;
        }
        auto made = std::make_shared<RectTransformTrackBinding>(*rect, rebuild);
        if (!binding.ScaleBinding) binding.ScaleBinding = made;
        if (!binding.SizeBinding) binding.SizeBinding = made;
        if (!binding.RotationBinding) binding.RotationBinding = made;
        if (!binding.TranslationBinding) binding.TranslationBinding = made;
    }
}

void UIAnimationTrack::Describe(Engine::FieldTable<UIAnimationTrack>& fields) {
    fields.Base<Engine::TrackAsset>();
    fields.Add("_rebuildLayoutOnSizeDeltaChange", &UIAnimationTrack::_rebuildLayoutOnSizeDeltaChange);
}

} // namespace Vantle::UIAnimation
