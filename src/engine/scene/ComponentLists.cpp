#include "engine/scene/ComponentLists.h"

#include "engine/scene/Component.h"

namespace Engine::detail {

ComponentLists& ComponentLists::Instance() {
    // Never destroyed, so that components torn down during static destruction still find it.
    static ComponentLists& lists = *new ComponentLists;
    return lists;
}

void ComponentLists::AddLive(Component& component) {
    component.mLiveSlot = static_cast<int>(mLive.size());
    mLive.push_back(&component);
    ++mLiveCount;
}

void ComponentLists::RemoveLive(Component& component) {
    int slot = component.mLiveSlot;
    if (slot < 0 || slot >= static_cast<int>(mLive.size()) || mLive[slot] != &component) return;
    mLive[slot] = nullptr;
    component.mLiveSlot = -1;
    --mLiveCount;
    // Compacting on every removal would make unloading a big scene quadratic; wait until the
    // holes are as many as the live entries.
    if (mWalkDepth == 0 && mLive.size() - mLiveCount > mLiveCount) Compact();
}

void ComponentLists::QueueStart(Component& component) {
    component.mStartQueued = true;
    // Where no frame runs the starts (a race driven step by step), components come and go
    // without starting, and their stale handles would keep their objects' records alive for ever.
    // They are dropped before the list grows, except while it is being walked.
    if (!mStartingPending && mPendingStart.size() == mPendingStart.capacity())
        std::erase_if(mPendingStart, [](const Handle<Component>& h) { return h.TryGet() == nullptr; });
    mPendingStart.emplace_back(&component);
}

void ComponentLists::RunPendingStarts() {
    // Start hooks may enable more components; those queue behind and run in this same pass.
    mStartingPending = true;
    for (size_t i = 0; i < mPendingStart.size(); ++i) {
        Component* component = mPendingStart[i].TryGet();
        if (component == nullptr) continue;
        component->mStartQueued = false;
        if (!component->mLive || component->mStarted) continue;
        component->mStarted = true;
        component->Call(Component::Hook::Start);
    }
    mStartingPending = false;
    mPendingStart.clear();
}

template <class F>
void ComponentLists::ForEachLive(F&& call) {
    ++mWalkDepth;
    // Components that go live during the walk wait for the next frame: they have not started.
    size_t count = mLive.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = mLive[i];
        if (component == nullptr || !component->mStarted || component->IsDestroyed()) continue;
        call(*component);
    }
    --mWalkDepth;
}

void ComponentLists::RunUpdates() {
    ForEachLive([](Component& c) { c.Call(Component::Hook::Update); });
}

void ComponentLists::RunLateUpdates() {
    ForEachLive([](Component& c) { c.Call(Component::Hook::LateUpdate); });
}

void ComponentLists::RunFixedUpdates() {
    ForEachLive([](Component& c) { c.Call(Component::Hook::FixedUpdate); });
}

void ComponentLists::Compact() {
    if (mLiveCount == mLive.size()) return;
    size_t out = 0;
    for (Component* component : mLive) {
        if (component == nullptr) continue;
        component->mLiveSlot = static_cast<int>(out);
        mLive[out++] = component;
    }
    mLive.resize(out);
}

void ComponentLists::Clear() {
    for (Component* component : mLive)
        if (component != nullptr) component->mLiveSlot = -1;
    mLive.clear();
    mPendingStart.clear();
    mLiveCount = 0;
}

} // namespace Engine::detail
