/*
 * Describes to the host how a Compartment appears in scripts. The factory passed to defineMembers
 * collects the superclass, methods, properties and copy hooks, each bound to a Compartment member
 * function, so the behaviour itself stays in the model class. After a load, afterLoad hands the
 * object to the model's own consistency check. The describing class sits in an unnamed namespace,
 * so other code obtains it through the maker function at the end.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Species.h"

namespace qelcos {
namespace {

class COSCompartment final : public ZBCOSClassInfo<Compartment> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<QuantityComponent>();
        factory.addConstructor(privateAccess);

        // Registering one script name twice gives it two forms, here a name alone or a name with a
        // value.
        factory.addMethod("addspecies", &Compartment::addSpeciesName, nameValuePairs);
        factory.addMethod("addspecies", &Compartment::addSpeciesNameValue, nameValuePairs);
        factory.addMethod("addcompartment", &Compartment::addCompartmentName, nameValuePairs);
        factory.addMethod("addcompartment", &Compartment::addCompartmentNameValue, nameValuePairs);
        factory.addMethod("reorder", &Compartment::reorderComponents);

        factory.addProperty("Species", &Compartment::getSpecies, &Compartment::setSpecies, childList);
        factory.addProperty("Compartments", &Compartment::getCompartments, &Compartment::setCompartments, childList);
        // The three Capacity properties read through getValue, getUnits and getConstantValue, so
        // they add no state of their own here.
        factory.addProperty("Capacity", &Compartment::getValue, &Compartment::setValue_deprecated, secondName);
        factory.addProperty("CapacityUnits", &Compartment::getUnits, &Compartment::setUnits_deprecated, secondName);
        factory.addProperty("ConstantCapacity", &Compartment::getConstantValue,
                            &Compartment::setConstantValue_deprecated, secondName);
        factory.addProperty("Owner", &Compartment::getOwner, &Compartment::setOwner, dependent | observable);

        factory.addMethod("move", &Compartment::moveToCompartment);
        factory.addMethod("move", &Compartment::moveToModel);
        factory.addStaticMethod("isValidUnits", &Compartment::isValidUnits, hidden);
        factory.addCopyObj(&Compartment::initializeOnCopy);
        factory.addCopyObj(&Compartment::initializeOnCopyWithOption);
    }

    // Nothing is caught here, so an error raised by the check reaches whoever is loading the
    // object.
    void afterLoad(Compartment& compartment) const override { compartment.errorIfInconsistentOnLoad(); }
};

}  // namespace

ClassInfoPtr makeCOSCompartment() { return std::make_unique<COSCompartment>(); }

}  // namespace qelcos
