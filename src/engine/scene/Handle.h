/// A weak reference to any engine object: it tests false once its target is destroyed, and
/// using it then throws `MissingReference` in place of touching freed memory.
#pragma once

#include "engine/scene/Object.h"

#include <functional>
#include <stdexcept>
#include <type_traits>

namespace Engine {

/// Thrown when a handle whose target is gone (or was never set) is used.
class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr) {
            mLife = target->Life();
            mTarget = target;
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : mLife(other.LifeBlock()), mTarget(other.Unchecked()) {}

    /// A handle of another type to the same target, or an empty one when the target is not a U.
    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(TryGet()));
    }

    explicit operator bool() const { return mLife != nullptr && mLife->Alive(); }
    bool IsAlive() const { return static_cast<bool>(*this); }

    /// The target, or throws `MissingReference`.
    T& Get() const {
        if (!*this)
            throw MissingReference(mLife ? "the object behind this handle was destroyed"
                                         : "the handle was never set");
        return *mTarget;
    }
    /// The target, or null when it is gone.
    T* TryGet() const { return *this ? mTarget : nullptr; }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

    void Reset() {
        mLife.reset();
        mTarget = nullptr;
    }

    /// Same target (destroyed or not); two empty handles are equal.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return mLife == other.LifeBlock();
    }
    bool operator==(const T* target) const { return target == nullptr ? !*this : mTarget == target; }

    const std::shared_ptr<detail::ObjectLife>& LifeBlock() const { return mLife; }
    /// The raw pointer without any check; only for handle conversions.
    T* Unchecked() const { return mTarget; }

private:
    std::shared_ptr<detail::ObjectLife> mLife;
    T* mTarget = nullptr;
};

} // namespace Engine

/// Handles hash by target identity, so they can key maps (a destroyed target keeps its key).
template <class T>
struct std::hash<Engine::Handle<T>> {
    size_t operator()(const Engine::Handle<T>& handle) const noexcept {
        return std::hash<const void*>()(handle.LifeBlock().get());
    }
};
