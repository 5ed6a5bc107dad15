#pragma once

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "binding/properties/ZBCOSPropInfo.h"
#include "binding/types/ValueTraits.h"

namespace qelcos::detail {

/// A value that a copy can take straight from its source's getter, where the host's type compares values as the
/// type itself does.
template <class V>
inline constexpr bool kClonedByValue = std::is_same_v<V, bool> || std::is_same_v<V, double> ||
                                       std::is_same_v<V, std::u16string> || std::is_same_v<V, std::vector<double>>;

/// The host's "double scalar" holds every NaN equal to every other.
template <class V>
bool isSameValue(const V& a, const V& b) {
    if constexpr (std::is_same_v<V, double>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

template <class Getter>
struct GetterParts {};
template <class R, class C>
struct GetterParts<R (C::*)() const> {
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};
template <class R, class C>
struct GetterParts<R (C::*)() const noexcept> : GetterParts<R (C::*)() const> {};

template <class Setter>
struct SetterParts {};
template <class C, class A>
struct SetterParts<void (C::*)(A)> {
    using Class = C;
    using Value = std::remove_cvref_t<A>;
};
template <class C, class A>
struct SetterParts<void (C::*)(A) noexcept> : SetterParts<void (C::*)(A)> {};

template <class Getter, class Setter>
concept ClonableByValue = requires {
    typename GetterParts<Getter>::Value;
    typename SetterParts<Setter>::Value;
}
&&std::is_same_v<typename GetterParts<Getter>::Value, typename SetterParts<Setter>::Value>&&
    kClonedByValue<typename GetterParts<Getter>::Value>;

/// What filling a copy with the source's value does, without the value passing through the host's types: the
/// bare setter, unless the copy holds the value already.
template <class Getter, class Setter>
requires ClonableByValue<Getter, Setter> ZBCOSPropInfo::Cloner makeValueCloner(Getter get, Setter set) {
    using Read = typename GetterParts<Getter>::Class;
    using Written = typename SetterParts<Setter>::Class;
    using Value = typename GetterParts<Getter>::Value;
    return [get, set](const ZBCOSAPI& source, ZBCOSAPI& copy) {
        const Value& value = (static_cast<const Read&>(source).*get)();
        if (!isSameValue<Value>(value, (static_cast<const Read&>(copy).*get)())) {
            (static_cast<Written&>(copy).*set)(value);
        }
    };
}

/// The word that the host's type of such a value has; a property of another type is left to the filling path.
template <class Getter>
std::string clonedValueWord() {
    return ValueTraits<typename GetterParts<Getter>::Value>::word();
}

}  // namespace qelcos::detail
