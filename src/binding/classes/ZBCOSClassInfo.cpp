/*
 * Connects the host's objects to the native ones behind them, without knowing the native type. A
 * native object is owned by a `unique_ptr` until `tie` hands it to its host object, and from then
 * on it ends through `destroyInstance`. The queries in between look up the native object first and
 * accept that there may be none.
 */
#include "binding/classes/ZBCOSClassInfo.h"

#include "binding/types/COSFactoryMessages.h"
#include "toolbox/qelError.h"

namespace qelcos {

ZBCOSClassInfoBase::ZBCOSClassInfoBase(const HostClass& hostClass, const std::type_info& nativeClass)
    : hostClass_(hostClass), name_(hostClass.getShortName()) {
    ZBCOSSignature::addTypeToMap(hostClass);
    ZBCOSAPI::registerHostClass(nativeClass, std::string(hostClass.name));
}

void ZBCOSPackageClassInfo::defineClass(kcos::COSClassBuilder& builder) const {
    ZBCOSFactory factory(builder);
    defineMembers(factory);
}

// The result is converted from `ZBCOSAPI*`, not from the derived class, because `destroyInstance`
// casts the `void*` back to exactly that type.
void* ZBCOSClassInfoBase::tie(std::unique_ptr<ZBCOSAPI> native, kcos::COSInterface& object) {
    native->setCOSInterface(&object);
    return native.release();
}

void ZBCOSClassInfoBase::destroyInstance(void* native) const {
    if (native) static_cast<ZBCOSAPI*>(native)->destroy();
}

bool ZBCOSClassInfoBase::isOkToDestroyInstance(kcos::COSInterface& object) const {
    // Only a native object that is still tied to a host object has a say; in the other cases
    // nothing stands against the destruction.
    ZBCOSAPI* native = getBoundObject(object);
    return !native || !native->getCOSInterface() || native->isOkToDestroy();
}

/// Those that have a host object: the others are no host object's children.
std::vector<kcos::COSInterfacePtr> ZBCOSClassInfoBase::getChildrenOfInstance(kcos::COSInterface& object) const {
    std::vector<kcos::COSInterfacePtr> children;
    if (const ZBCOSAPI* native = getBoundObject(object)) {
        for (const ZBCOSAPI* child : native->getChildren()) {
            if (kcos::COSInterface* host = child->getCOSInterface()) children.emplace_back(host);
        }
    }
    return children;
}

bool ZBCOSClassInfoBase::outlivesLastHandle(kcos::COSInterface& object) const {
    ZBCOSAPI* native = getBoundObject(object);
    return native && native->outliveLastHandle();
}

void ZBCOSClassInfoBase::refuseToSave() const {
    qelError("Velorin:SaveNotSupported", Velorin::COSFactory::SaveNotSupported(hostClass_.name));
}

void ZBCOSClassInfoBase::refuseToLoad() const {
    qelError("Velorin:LoadNotSupported", Velorin::COSFactory::LoadNotSupported(hostClass_.name));
}

}  // namespace qelcos
