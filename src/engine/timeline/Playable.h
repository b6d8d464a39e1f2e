/// One node of a playing timeline's graph: a behaviour with its local time, and for a mixer its weighted
/// inputs.
#pragma once

#include "engine/timeline/PlayableBehaviour.h"

#include <memory>
#include <vector>

namespace Engine {

class Playable {
public:
    struct Input {
        Playable* Source = nullptr; ///< Owned by the graph.
        float Weight = 0;           ///< 0 … 1 (or above, where clips are scaled up by their ease curves).
    };

    explicit Playable(std::unique_ptr<PlayableBehaviour> behaviour) : mBehaviour(std::move(behaviour)) {}

    PlayableBehaviour* GetBehaviour() const { return mBehaviour.get(); }
    template <typename T>
    T* GetBehaviour() const {
        return dynamic_cast<T*>(mBehaviour.get());
    }

    double GetTime() const { return Time; }
    double GetDuration() const { return Duration; }
    int GetInputCount() const { return static_cast<int>(Inputs.size()); }
    /// A bad index gives null rather than undefined behaviour.
    Playable* GetInput(int index) const;
    float GetInputWeight(int index) const;

    double Time =
        0; ///< Local seconds: for a clip, into its source (clip-in, speed and extrapolation applied).
    double Duration = 0;  ///< Seconds the node lasts on the timeline.
    bool Current = false; ///< Its clip covers the evaluated time.
    std::vector<Input> Inputs;

private:
    std::unique_ptr<PlayableBehaviour> mBehaviour;
};

} // namespace Engine
