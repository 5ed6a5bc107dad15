/*
 * Describes Species to the host as a QuantityComponent, with older names for its value, units and
 * constant flag. The constructor is private; moves and copies are overloaded by destination.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Species.h"

namespace qelcos {
namespace {

class COSSpecies final : public ZBCOSClassInfo<Species> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<QuantityComponent>();

        // These names read the same value, units and flag as the ordinary getters, so the two
        // spellings cannot drift apart. Only writing differs, through the deprecated setters.
        factory.addProperty("InitialAmount", &Species::getValue, &Species::setValue_deprecated, secondName);
        factory.addProperty("InitialAmountUnits", &Species::getUnits, &Species::setUnits_deprecated, secondName);
        factory.addProperty("ConstantAmount", &Species::getConstantValue, &Species::setConstantValue_deprecated,
                            secondName);

        factory.addConstructor(privateAccess);
        factory.addMethod("move", &Species::moveToCompartment);
        factory.addMethod("move", &Species::moveToCompartmentWithOption);
        factory.addStaticMethod("isValidUnits", &Species::isValidUnits, hidden);
        // A copy can go to a compartment or to a model, each with or without an option. A move
        // accepts a compartment only.
        factory.addCopyObj(&Species::initializeOnCopyToCompartment);
        factory.addCopyObj(&Species::initializeOnCopyToCompartmentWithOption);
        factory.addCopyObj(&Species::initializeOnCopyToModel);
        factory.addCopyObj(&Species::initializeOnCopyToModelWithOption);
    }
};

}  // namespace

ClassInfoPtr makeCOSSpecies() { return std::make_unique<COSSpecies>(); }

}  // namespace qelcos
