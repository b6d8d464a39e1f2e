/// A non-owning reference to a callable: what the queries take as callbacks, so that handing one
/// over never allocates. The callable must outlive the call it is passed to.
#pragma once

#include <type_traits>
#include <utility>

namespace Tandor {

template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
public:
    FunctionRef() = default;
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
        FunctionRef(F&& f) // NOLINT: implicit on purpose, like a function pointer
        : mObject(const_cast<void*>(static_cast<const void*>(&f))), mCall([](void* o, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
          }) {}

    explicit operator bool() const { return mCall != nullptr; }
    R operator()(Args... args) const { return mCall(mObject, std::forward<Args>(args)...); }

private:
    void* mObject = nullptr;
    R (*mCall)(void*, Args...) = nullptr;
};

} // namespace Tandor
