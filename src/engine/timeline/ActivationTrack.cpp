/*
 * Turns the weights of a track's clips into the active state of its bound object. CreateTrackMixer
 * passes the track's post-playback choice to a mixer, whose ProcessFrame switches the object
 * during evaluation and whose OnGraphStop settles the state it is left in. Both work on the last
 * target seen, so a graph that stops without having processed a bound object changes nothing.
 */
#include "engine/timeline/ActivationTrack.h"

#include "engine/scene/SceneObject.h"
#include "engine/timeline/Playable.h"

namespace Engine {

namespace {

class ActivationMixer final : public PlayableBehaviour {
public:
    explicit ActivationMixer(ActivationTrack::PostPlaybackStates post) : mPost(post) {}

    void ProcessFrame(Playable& playable, const FrameInfo&, Object* playerData) override {
        auto* target = dynamic_cast<SceneObject*>(playerData);
        if (!target) return;
        // The state is read before the first SetActive on a target, because afterwards ActiveSelf
        // would report the mixer's own work instead of the state Revert must restore.
        if (mTarget != target) {
            mTarget = target;
            mWasActive = target->ActiveSelf();
        }
        bool active = false;
        // One weight above zero is enough: 0 and 0.3 give active, while no inputs at all give
        // inactive.
        for (int i = 0; i < playable.GetInputCount(); ++i)
            active = active || playable.GetInputWeight(i) > 0;
        if (target->ActiveSelf() != active) target->SetActive(active);
    }

    void OnGraphStop(Playable&) override {
        SceneObject* target = mTarget.TryGet();
        if (!target) return;
        switch (mPost) {
        case ActivationTrack::PostPlaybackStates::Active:
            target->SetActive(true);
            break;
        case ActivationTrack::PostPlaybackStates::Inactive:
            target->SetActive(false);
            break;
        case ActivationTrack::PostPlaybackStates::Revert:
            target->SetActive(mWasActive);
            break;
        case ActivationTrack::PostPlaybackStates::LeaveAsIs:
            break;
        }
    }

private:
    ActivationTrack::PostPlaybackStates mPost;
    Handle<SceneObject> mTarget;
    bool mWasActive = true; ///< Before this graph first drove it.
};

} // namespace

void DescribeEnum(EnumTable<ActivationTrack::PostPlaybackStates>& values) {
    using S = ActivationTrack::PostPlaybackStates;
    values.Add("Active", S::Active);
    values.Add("Inactive", S::Inactive);
    values.Add("Revert", S::Revert);
    values.Add("LeaveAsIs", S::LeaveAsIs);
}

std::unique_ptr<PlayableBehaviour> ActivationTrack::CreateTrackMixer(PlayableGraph&, Object*, int) {
    return std::make_unique<ActivationMixer>(PostPlaybackState);
}

void ActivationTrack::Describe(FieldTable<ActivationTrack>& fields) {
    fields.Base<TrackAsset>();
    fields.Add("PostPlaybackState", &ActivationTrack::PostPlaybackState);
}

} // namespace Engine
