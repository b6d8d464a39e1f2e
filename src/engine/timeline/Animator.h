/// Plays named animation clips on its object, advancing them by a speed or holding them where code puts them.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/timeline/AnimationClip.h"

#include <string_view>
#include <vector>

namespace Engine {

class Animator : public Component {
public:
    std::vector<Handle<AnimationClip>> Clips; ///< Shared clip assets, found by name.
    float Speed = 1; ///< Clip seconds per second; 0 leaves the pose where the last Play put it.

    /// Starts the named clip at a share of its length (0 … 1; past 1 loops or holds as the clip says) and
    /// poses the object at once. Only layer 0 exists. False, and nothing changes, for an unknown name.
    bool Play(std::string_view clipName, int layer = 0, float normalizedTime = 0);
    /// The clip playing, or null.
    const AnimationClip* CurrentClip() const { return mCurrent.TryGet(); }
    /// Where the current clip is, as a share of its length; 0 without one.
    float NormalizedTime() const;

    /// Moves the current clip on by Speed × deltaTime and poses the object.
    void Advance(double deltaTime);
    /// The frame loop's animation step for every enabled animator.
    static void TickAll(double deltaTime);

    static void Describe(FieldTable<Animator>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<AnimationClip> mCurrent;
    double mTime = 0; ///< Seconds into the current clip.
};

} // namespace Engine
