/*
 * Turns native objects into arrays of host objects and finds the native object behind an array
 * element. Outward, a null object takes the path of an empty list. Inward, both forms of
 * fromKxArray go through getLiveObject, which tests for deletion before it asks for the bound
 * object.
 */
#include "binding/types/ObjectArrays.h"

#include "binding/types/COSFactoryMessages.h"
#include "host/COSClass.h"
#include "toolbox/qelError.h"

namespace qelcos::detail {

kxArray objectToArray(const ZBCOSAPI* object, const HostClass& hostClass) {
    return object ? omCreateKCOSScalar(object->releaseCOSInterfacePtr()) : objectsToArray({}, hostClass);
}

kxArray objectsToArray(std::span<const ZBCOSAPI* const> objects, const HostClass& hostClass) {
    kxArray array = omCreateKCOSMatrix(objects.size(), 1, kcos::COSClass::getClass(hostClass.name));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // A skipped null still takes up its slot, so {a, null, b} gives three rows with b in the
        // third.
        if (objects[i]) omSetArrayElement(array, i, objects[i]->releaseCOSInterfacePtr());
    }
    // Has to follow the loop, as the common class is found from the elements.
    if (hostClass.isAbstract()) omSetClassOfHeterogeneousArray(array);
    return array;
}

ZBCOSAPI& getLiveObject(const kcos::COSInterface& element) {
    if (element.isDeleted()) {
        qelError("Velorin:MethodCallOnDeletedObject", Velorin::COSFactory::MethodCallOnDeletedObject());
    }
    return *getBoundObject(element);
}

ZBCOSAPI& getFirstObject(const kxArray& array) {
    if (kxIsEmpty(array)) {
        qelError("Velorin:MethodCallOnEmptyObjectArray", Velorin::COSFactory::MethodCallOnEmptyObjectArray());
    }
    return getLiveObject(*array.objects().front());
}

}  // namespace qelcos::detail
