/// Base of everything with a lifetime in the engine: a name, an identity, and a destroyed flag
/// that every handle to the object sees at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Object;

namespace detail {
/// Shared by an object and all handles to it. `Target` is cleared when the memory goes;
/// `Destroyed` is set as soon as destruction is asked for, which may be a frame earlier.
struct ObjectLife {
    Object* Target = nullptr;
    bool Destroyed = false;
    bool Alive() const { return Target != nullptr && !Destroyed; }
};
} // namespace detail

class Object {
public:
    std::string Name;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// True from the moment destruction was asked for, even while the object still exists.
    bool IsDestroyed() const { return mLife->Destroyed; }
    /// Unique for the run, never reused; 0 is never handed out.
    uint64_t InstanceId() const { return mInstanceId; }

    /// Marks the object destroyed now (its handles test absent at once) and frees it in the
    /// frame loop's deferred-destruction phase. A null or already destroyed object is ignored.
    static void Destroy(Object* object);
    /// Destroys the object once `delaySeconds` of scaled time have passed, at the end of that
    /// frame; until then it lives on as usual. 0 or less is the same as `Destroy(object)`.
    static void Destroy(Object* object, float delaySeconds);
    /// Destroys and frees the object now. Meant for edit-mode tools, tests and data working
    /// copies; during play prefer `Destroy`, which never pulls an object out from under a caller.
    static void DestroyImmediate(Object* object);
    /// Frees everything queued by `Destroy`. The frame loop calls it once per frame.
    static void FlushDestroyed();

    const std::shared_ptr<detail::ObjectLife>& Life() const { return mLife; }

protected:
    explicit Object(std::string name = {});

    /// False for objects that only go with their owner (a transform); `Destroy` then refuses.
    virtual bool IsDestroyable() const { return true; }
    /// Runs once, right after the object was marked destroyed, while it is still whole.
    virtual void OnDestroyRequested() {}
    /// Frees the object for real. The default frees nothing: the object's owner (a shared
    /// asset's holders, say) lets it go; scene objects and components leave their parent here.
    virtual void DestroyNow() {}

private:
    static void MarkDestroyed(Object* object);

    std::shared_ptr<detail::ObjectLife> mLife;
    uint64_t mInstanceId = 0;
};

} // namespace Engine
