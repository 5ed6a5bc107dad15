#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace qelcos {

template <class Signature>
class FunctionRef;

/// A callable that is borrowed for one call, as a parameter: it neither copies nor allocates. It must not
/// outlive what it refers to, so it is never stored.
template <class Result, class... Arguments>
class FunctionRef<Result(Arguments...)> {
public:
    // Implicit, as it stands for a lambda argument. The constraint leaves a FunctionRef argument to the copy
    // constructor, which the forwarding-reference check does not see, as it reads no requires-clause.
    template <class Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, FunctionRef> &&
             std::is_invocable_r_v<Result, Callable&, Arguments...>)
        FunctionRef(Callable&& callable)  // NOLINT(google-explicit-constructor,bugprone-forwarding-reference-overload)
        : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_([](void* target, Arguments... arguments) -> Result {
              return (*static_cast<std::remove_reference_t<Callable>*>(target))(std::forward<Arguments>(arguments)...);
          }) {}

    Result operator()(Arguments... arguments) const { return call_(callable_, std::forward<Arguments>(arguments)...); }

private:
    void* callable_;
    Result (*call_)(void*, Arguments...);
};

}  // namespace qelcos
