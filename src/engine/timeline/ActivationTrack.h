/// A track that shows its bound object while any of its clips covers the time, and hides it otherwise.
#pragma once

#include "engine/timeline/TrackAsset.h"

namespace Engine {

class ActivationTrack : public TrackAsset {
public:
    /// The bound object's state once the graph stops.
    enum class PostPlaybackStates { Active = 0, Inactive = 1, Revert = 2, LeaveAsIs = 3 };
    friend void DescribeEnum(EnumTable<PostPlaybackStates>& values);

    PostPlaybackStates PostPlaybackState = PostPlaybackStates::LeaveAsIs;

    std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph, Object* owner,
                                                        int inputCount) override;

    static void Describe(FieldTable<ActivationTrack>& fields);
};

} // namespace Engine
