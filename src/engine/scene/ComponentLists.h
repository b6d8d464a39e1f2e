/// The engine's lists of live components (the ones whose OnEnable has run) and of components
/// waiting for Start, kept in a repeatable order and safe to change while they are walked.
#pragma once

#include "engine/scene/Handle.h"

#include <functional>
#include <vector>

namespace Engine {
class Component;
}

namespace Engine::detail {

class ComponentLists {
public:
    static ComponentLists& Instance();

    void AddLive(Component& component);
    void RemoveLive(Component& component);
    void QueueStart(Component& component);

    /// Runs Start on every queued component that is still live, in the order they went live.
    void RunPendingStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();

    size_t LiveCount() const { return mLiveCount; }
    /// Drops every entry without calling anything; for a full engine reset.
    void Clear();

private:
    template <class F>
    void ForEachLive(F&& call);
    void Compact();

    std::vector<Component*> mLive; ///< Null where a component left during a walk.
    std::vector<Handle<Component>> mPendingStart;
    size_t mLiveCount = 0;
    int mWalkDepth = 0;
    bool mStartingPending = false; ///< RunPendingStarts is walking mPendingStart.
};

} // namespace Engine::detail
