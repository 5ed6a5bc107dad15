#pragma once

#include <ranges>
#include <vector>

#include "binding/types/HostClass.h"
#include "toolbox/ZBCOSAPI.h"

namespace qelcos {

namespace detail {

kxArray objectToArray(const ZBCOSAPI* object, const HostClass& hostClass);
kxArray objectsToArray(std::span<const ZBCOSAPI* const> objects, const HostClass& hostClass);
ZBCOSAPI& getLiveObject(const kcos::COSInterface& element);
ZBCOSAPI& getFirstObject(const kxArray& array);

template <class List>
using ElementOf = std::remove_pointer_t<std::ranges::range_value_t<List>>;

}  // namespace detail

/// Any sequence of pointers to a bound class.
template <class List>
concept ObjectList = std::is_pointer_v<std::ranges::range_value_t<List>> && BoundClass<detail::ElementOf<List>>;

/// The object's one host object, which is made if need be; for null an empty array of the class.
template <BoundClass T>
kxArray toKxArray(T* object) {
    return detail::objectToArray(object, kHostClassOf<T>);
}

/// A column of host objects, with a deleted one for each null. A list of an abstract class gets the
/// nearest common class of its elements.
template <ObjectList List>
kxArray toKxArray(const List& objects) {
    const std::vector<const ZBCOSAPI*> bases(objects.begin(), objects.end());
    return detail::objectsToArray(bases, kHostClassOf<detail::ElementOf<List>>);
}

/// `fromKxArray<T&>` is the first object of the array and `fromKxArray<std::vector<T*>>` all of them. The
/// caller has made sure of the class. A deleted element raises "Velorin:MethodCallOnDeletedObject".
template <class Reference>
requires std::is_lvalue_reference_v<Reference> Reference fromKxArray(const kxArray& array) {
    return static_cast<Reference>(detail::getFirstObject(array));
}

template <class Vector>
requires(!std::is_reference_v<Vector>) Vector fromKxArray(const kxArray& array) {
    Vector objects;
    if (kxIsEmpty(array)) return objects;
    objects.reserve(array.size());
    for (const kcos::COSInterfacePtr& element : array.objects()) {
        objects.push_back(static_cast<typename Vector::value_type>(&detail::getLiveObject(*element)));
    }
    return objects;
}

}  // namespace qelcos
