/*
 * Converts between the host's arrays and the "or empty" values, which are a bare object pointer or
 * a heap-held optional list. In both classes fromKxArray first asks mayAccept and raises an error
 * on a refusal, so the reading after it meets only `[]` or live objects of the class. Outward, no
 * object and no list become a default kxArray.
 */
#include "binding/types/ObjectOrEmptyTypes.h"

#include <algorithm>

#include "binding/types/COSFactoryMessages.h"
#include "toolbox/qelError.h"

namespace qelcos {
namespace {

using ScalarTraits = ValueTraits<ZBCOSAPI*>;
using VectorTraits = ValueTraits<boost::optional<std::vector<ZBCOSAPI*>>>;

// Only a double counts as `[]` here; an empty cell or an empty char array does not.
bool isEmptyNumeric(const kxArray& array) { return kxIsEmpty(array) && kxIsDouble(array); }

bool holdsLiveObjects(const kxArray& array, const HostClass& hostClass) {
    // The class is tested first, so objects() is read only from an array of that class. With no
    // elements none_of is true, and an empty array of the class passes.
    return kxIsA(array, hostClass.name) && std::ranges::none_of(array.objects(), &kcos::COSInterface::isDeleted);
}

}  // namespace

kxArray COSScalarOrEmptyConversion::toKxArray(kcos::COSValue value) const {
    const ZBCOSAPI* object = ScalarTraits::fromValue(value);
    return object ? detail::objectToArray(object, hostClass_) : kxArray();
}

void COSScalarOrEmptyConversion::dropValue(kcos::COSValue value) const {
    const ZBCOSAPI* object = ScalarTraits::fromValue(value);
    // A handle to an object that has a host object, or that a list holds, changes nothing as it goes: the one
    // keeps a reference of its own, and the other would be let go of again. Only a free object dies with it.
    const bool kept = object && object->isLive() && (object->getCOSInterface() || !object->getHolders().empty());
    // Wrapping gives the free object a host object to belong to, and the array is dropped at once,
    // which is what ends the object's life.
    if (object && !kept) static_cast<void>(detail::objectToArray(object, hostClass_));
}

kcos::COSValue COSScalarOrEmptyConversion::fromKxArray(const kxArray& array) const {
    if (!mayAccept(array)) {
        qelError("Velorin:RequireScalarOrEmpty", Velorin::COSFactory::RequireScalarOrEmpty(hostClass_.name));
    }
    return ScalarTraits::toValue(isEmptyNumeric(array) ? nullptr : &qelcos::fromKxArray<ZBCOSAPI&>(array));
}

bool COSScalarOrEmptyConversion::mayAccept(const kxArray& array) const {
    return isEmptyNumeric(array) || (kxIsScalar(array) && holdsLiveObjects(array, hostClass_));
}

kxArray COSVectorOrEmptyConversion::toKxArray(kcos::COSValue value) const {
    const auto objects = VectorTraits::fromValue(value);
    return objects && !objects->empty() ? detail::objectsToArray(*objects, hostClass_) : kxArray();
}

kcos::COSValue COSVectorOrEmptyConversion::fromKxArray(const kxArray& array) const {
    if (!mayAccept(array)) {
        qelError("Velorin:RequireVectorOrEmpty", Velorin::COSFactory::RequireVectorOrEmpty(hostClass_.name));
    }
    // `[]` gives no list, while an empty array of the class goes on to the next line and gives a
    // list of length zero. Both go out again as `[]`.
    if (isEmptyNumeric(array)) return VectorTraits::toValue(boost::none);
    return VectorTraits::toValue(qelcos::fromKxArray<std::vector<ZBCOSAPI*>>(array));
}

bool COSVectorOrEmptyConversion::mayAccept(const kxArray& array) const {
    // An empty array is let through before the vector test, but must still be of the class unless
    // it is `[]`.
    return isEmptyNumeric(array) || ((kxIsEmpty(array) || kxIsVector(array)) && holdsLiveObjects(array, hostClass_));
}

}  // namespace qelcos
