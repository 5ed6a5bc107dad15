#pragma once

#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "binding/types/ZBCOSSignature.h"

namespace qelcos {

/// A native function with its types turned into words and values. Everything that the host calls is one of
/// these inside a frame that knows no types.
struct BoundFunction {
    /// Stores as many of its results as `results` has room for. A plain function ignores the object.
    using Body = std::function<void(ZBCOSAPI* object, std::span<const kcos::COSValue> arguments,
                                    std::span<kcos::COSValue> results)>;

    std::vector<std::string> argumentWords;
    std::vector<std::string> resultWords;
    Body call;
};

namespace detail {

/// The result and the parameters of something callable. A member function's first parameter is its object.
template <class Result, class... Parameters>
struct Shape {};

template <class R, class... P>
Shape<R, P...> shapeOf(R (*)(P...));
template <class R, class T, class... P>
Shape<R, T&, P...> shapeOf(R (T::*)(P...));
template <class R, class T, class... P>
Shape<R, const T&, P...> shapeOf(R (T::*)(P...) const);
template <class R, class Closure, class... P>
Shape<R, P...> shapeOfLambda(R (Closure::*)(P...) const);
template <class Lambda>
decltype(shapeOfLambda(&Lambda::operator())) shapeOf(Lambda);

template <class F>
using ShapeOf = decltype(shapeOf(std::declval<F>()));

template <class R>
struct Results {
    static std::vector<std::string> words() { return ZBCOSSignature::getSignatureStrings<R>(); }
    static void store(R&& result, std::span<kcos::COSValue> slots) {
        if (!slots.empty()) slots[0] = TraitsOf<R>::toValue(std::forward<R>(result));
    }
};

template <>
struct Results<void> {
    static std::vector<std::string> words() { return {}; }
};

template <class... R>
struct Results<std::tuple<R...>> {
    static std::vector<std::string> words() { return ZBCOSSignature::getSignatureStrings<R...>(); }
    static void store(std::tuple<R...>&& results, std::span<kcos::COSValue> slots) {
        [&]<std::size_t... i>(std::index_sequence<i...>) {
            (Results<R>::store(std::forward<R>(std::get<i>(results)), slots.subspan(std::min(i, slots.size()))), ...);
        }
        (std::index_sequence_for<R...>());
    }
};

template <class First, class Second>
struct Results<std::pair<First, Second>> : Results<std::tuple<First, Second>> {};

/// `Object` is the type of the object parameter, or nothing for a plain function.
template <class R, class... Object, class F, class... P, std::size_t... i>
BoundFunction bindCall(F function, Shape<R, P...>, std::index_sequence<i...>) {
    auto call = [function]([[maybe_unused]] ZBCOSAPI* object,
                           [[maybe_unused]] std::span<const kcos::COSValue> arguments,
                           [[maybe_unused]] std::span<kcos::COSValue> results) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(function, static_cast<Object>(*object)..., TraitsOf<P>::fromValue(arguments[i])...);
        } else {
            Results<std::remove_const_t<R>>::store(
                static_cast<std::remove_const_t<R>>(
                    std::invoke(function, static_cast<Object>(*object)..., TraitsOf<P>::fromValue(arguments[i])...)),
                results);
        }
    };
    return {ZBCOSSignature::getSignatureStrings<P...>(), Results<std::remove_const_t<R>>::words(), call};
}

template <class F, class R, class Object, class... P>
BoundFunction bindMember(F function, Shape<R, Object, P...>) {
    return bindCall<R, Object>(function, Shape<R, P...>(), std::index_sequence_for<P...>());
}

template <class F, class R, class Object, class... P>
BoundFunction bindProcedure(F function, Shape<R, Object, P...>) {
    return bindMember(function, Shape<void, Object, P...>());
}

template <class F, class R, class... P>
BoundFunction bindFunction(F function, Shape<R, P...> shape) {
    return bindCall<R>(function, shape, std::index_sequence_for<P...>());
}

}  // namespace detail

/// A pointer to a function or a member function, or a lambda without `auto` parameters.
template <class F>
concept Bindable = requires {
    typename detail::ShapeOf<F>;
};

/// Binds a member function, or a function whose first parameter is a reference to the object.
template <Bindable F>
BoundFunction bindMember(F function) {
    return detail::bindMember(function, detail::ShapeOf<F>());
}

/// The same for a setter or an initializer, whose result is dropped.
template <Bindable F>
BoundFunction bindProcedure(F function) {
    return detail::bindProcedure(function, detail::ShapeOf<F>());
}

template <Bindable F>
BoundFunction bindFunction(F function) {
    return detail::bindFunction(function, detail::ShapeOf<F>());
}

}  // namespace qelcos
