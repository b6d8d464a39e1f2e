/*
 * Runs destruction in two steps: an object is first marked destroyed in the ObjectLife it shares
 * with its handles, and DestroyNow is called on it later. Destroy marks and queues, the delayed
 * form waits in a second queue, and FlushDestroyed moves due entries over and then works through
 * the first. The queues hold the life record, not the object, so an entry whose object has already
 * gone is recognised and skipped.
 */
#include "engine/scene/Object.h"

#include "engine/core/Log.h"
#include "engine/scene/LogException.h"
#include "engine/scene/Time.h"

#include <vector>

namespace Engine {

namespace {
uint64_t sNextInstanceId = 1;
std::vector<std::shared_ptr<detail::ObjectLife>>& DestroyQueue() {
    static std::vector<std::shared_ptr<detail::ObjectLife>> queue;
    return queue;
}
struct Delayed {
    std::shared_ptr<detail::ObjectLife> Life;
    double Due; ///< Scaled seconds.
};
std::vector<Delayed>& DelayedQueue() {
    static std::vector<Delayed> queue;
    return queue;
}
// A hook that destroys something new every time it runs would otherwise keep the flush going
// for ever; what is left after this many rounds waits for the next frame.
constexpr int kMaxFlushRounds = 16;
} // namespace

Object::Object(std::string name)
    : Name(std::move(name)), mLife(std::make_shared<detail::ObjectLife>()), mInstanceId(sNextInstanceId++) {
    mLife->Target = this;
}

// Handles and queues may keep the life record longer than the object exists; the null Target tells
// them that the memory is gone.
Object::~Object() {
    mLife->Target = nullptr;
    mLife->Destroyed = true;
}

// The flag is set before the hook runs, so a nested Destroy of the same object returns at once. If
// the hook throws, the error is logged and the object stays marked.
void Object::MarkDestroyed(Object* object) {
    object->mLife->Destroyed = true;
    try {
        object->OnDestroyRequested();
    } catch (...) {
        detail::LogException("destroying '" + object->Name + "'", std::current_exception());
    }
}

void Object::Destroy(Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    if (!object->IsDestroyable()) {
        Log::Error("'" + object->Name + "' goes only with its owner and cannot be destroyed alone");
        return;
    }
    auto life = object->mLife;
    MarkDestroyed(object);
    DestroyQueue().push_back(std::move(life));
}

void Object::Destroy(Object* object, float delaySeconds) {
    // Written as a negation so that NaN, which fails every comparison, also takes the undelayed
    // path.
    if (!(delaySeconds > 0.0f)) {
        Destroy(object);
        return;
    }
    if (object == nullptr || object->IsDestroyed()) return;
    DelayedQueue().push_back({object->mLife, Time::Seconds() + delaySeconds});
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || object->mLife->Target == nullptr) return;
    if (!object->IsDestroyable()) {
        Log::Error("'" + object->Name + "' goes only with its owner and cannot be destroyed alone");
        return;
    }
    // This copy keeps the record readable if OnDestroyRequested frees the object; Target is then
    // null and DestroyNow is skipped.
    auto life = object->mLife;
    if (!object->IsDestroyed()) MarkDestroyed(object);
    if (life->Target != nullptr) life->Target->DestroyNow();
}

void Object::FlushDestroyed() {
    auto& delayed = DelayedQueue();
    std::vector<std::shared_ptr<detail::ObjectLife>> due;
    std::erase_if(delayed, [&](const Delayed& d) {
        if (!d.Life->Alive()) return true;
        if (d.Due > Time::Seconds() + 1e-6) return false; // the slack tasks allow too
        due.push_back(d.Life);
        return true;
    });
    // Destroying waits until erase_if has finished, because a hook may add to the delayed queue,
    // which must not change while it is being filtered.
    for (auto& life : due)
        if (life->Alive()) Destroy(life->Target);
    for (int round = 0; round < kMaxFlushRounds && !DestroyQueue().empty(); ++round) {
        // The batch is moved out first, since DestroyNow may queue more objects; those form the
        // next round.
        auto batch = std::move(DestroyQueue());
        DestroyQueue().clear();
        for (auto& life : batch) {
            if (life->Target == nullptr) continue;
            try {
                life->Target->DestroyNow();
            } catch (...) {
                detail::LogException("freeing a destroyed object", std::current_exception());
            }
        }
    }
}

} // namespace Engine
