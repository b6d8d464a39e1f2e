/*
 * Scales a widget from timeline clips. Each clip creates a behaviour holding its two scales, and
 * the track creates a single mixer that asks these behaviours for their scale at the current time,
 * averages them by weight and sets the result on the driven object.
 */
#include "screens/widgets/WidgetScaleTrack.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <algorithm>

namespace Tandor {

namespace {

class ScaleBehaviour : public Engine::PlayableBehaviour {
public:
    ScaleBehaviour(float from, float to) : From(from), To(to) {}
    /// Eased in and out, so that a press squashes and settles rather than ticking linearly.
    float At(const Engine::Playable& playable) const {
        double duration = playable.GetDuration();
        // A clip without length counts as finished and gives To, which also avoids a division by
        // zero.
        float t = duration > 0 ? float(std::clamp(playable.GetTime() / duration, 0.0, 1.0)) : 1.0f;
        // The curve is flat at both ends: a quarter of the way, t becomes 0.15625, so 1 to 2 gives
        // 1.15625.
        t = t * t * (3 - 2 * t);
        return From + (To - From) * t;
    }
    float From, To;
};

class ScaleMixer : public Engine::PlayableBehaviour {
public:
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                      Engine::Object* playerData) override {
        auto* target = dynamic_cast<Engine::SceneObject*>(playerData);
        if (!target) return;
        float total = 0, scale = 0;
        for (int i = 0; i < playable.GetInputCount(); ++i) {
            float weight = playable.GetInputWeight(i);
            Engine::Playable* input = playable.GetInput(i);
            auto* behaviour = input ? input->GetBehaviour<ScaleBehaviour>() : nullptr;
            if (weight <= 0 || !behaviour) continue;
            total += weight;
            scale += weight * behaviour->At(*input);
        }
        // With no active clip nothing is written, so the last scale stays.
        if (total <= 0) return;
        // Dividing by the total keeps a lone clip at weight 0.5 at its full scale instead of half
        // of it.
        float s = scale / total;
        target->GetTransform().SetLocalScale({s, s, 1});
    }
};

} // namespace

std::unique_ptr<Engine::PlayableBehaviour> WidgetScaleClip::CreateBehaviour(Engine::PlayableGraph&,
                                                                            Engine::Object*) {
    // The values are copied, so later edits to the clip do not reach this behaviour.
    return std::make_unique<ScaleBehaviour>(From, To);
}

void WidgetScaleClip::Describe(Engine::FieldTable<WidgetScaleClip>& fields) {
    fields.Base<Engine::PlayableAsset>();
    fields.Add("From", &WidgetScaleClip::From);
    fields.Add("To", &WidgetScaleClip::To);
}

std::unique_ptr<Engine::PlayableBehaviour> WidgetScaleTrack::CreateTrackMixer(Engine::PlayableGraph&,
                                                                              Engine::Object*, int) {
    return std::make_unique<ScaleMixer>();
}

} // namespace Tandor
