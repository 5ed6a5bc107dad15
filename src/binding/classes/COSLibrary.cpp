/*
 * Exposes the library of units, unit prefixes and abstract kinetic laws as three properties that
 * can be read but not assigned.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "library/Library.h"
#include "library/UnitPrefixWrapper.h"
#include "library/UnitWrapper.h"
#include "reactions/AbstractKineticLaw.h"

namespace qelcos {
namespace {

class COSLibrary final : public ZBCOSClassInfo<Library> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ZBCOSAPI>();
        factory.addProperty("Units", &Library::getUnits);
        factory.addProperty("UnitPrefixes", &Library::getUnitPrefixes);
        factory.addProperty("KineticLaws", &Library::getAbstractKineticLaws);
        // No privateAccess flag is given, in contrast to most settings classes, so scripts may
        // call the constructor.
        factory.addConstructor();
    }
};

}  // namespace

ClassInfoPtr makeCOSLibrary() { return std::make_unique<COSLibrary>(); }

}  // namespace qelcos
