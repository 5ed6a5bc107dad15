/*
 * Describes the quantity base class to the host, between ModelComponent and classes such as
 * Parameter and Species that name it as their superclass. Values, units and flags are registered
 * as observable properties, while the two qualified or scoped readings have no setter. Units also
 * gets its own fill function, used in place of the general path.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "core/QuantityComponent.h"
#include "settings/Dose.h"
#include "settings/Variant.h"

namespace qelcos {
namespace {

/// As the general path does, but without a copy of the held units to compare with.
void fillUnits(QuantityComponent& quantity, std::u16string units) {
    // The comparison has to come before the move, which gives the text away. If "mole" is held and
    // "mole" arrives, setUnits is not called at all.
    if (units != quantity.getUnits()) quantity.setUnits(std::move(units));
}

class COSQuantityComponent final : public ZBCOSClassInfo<QuantityComponent> {
    void defineMembers(ZBCOSFactory& factory) const override {
        using Quantity = QuantityComponent;
        factory.addSuperclass<ModelComponent>();

        factory.addProperty("PartiallyQualifiedName", &Quantity::getPartiallyQualifiedName, hidden);
        factory.addProperty("Constant", &Quantity::getConstantValue, &Quantity::setConstantValue, observable);
        factory.addProperty("Value", &Quantity::getValue, &Quantity::setValue, observable);
        factory.addProperty("Units", &Quantity::getUnits, &Quantity::setUnits, observable);
        // This call names no property, so it belongs directly after the one it serves, "Units"; a
        // property added in between would break that link.
        factory.addFillPaths(&fillUnits);
        factory.addProperty("BoundaryCondition", &Quantity::getBoundaryCondition, &Quantity::setBoundaryCondition,
                            observable);
        factory.addProperty("Scope", &Quantity::getScope, hidden);

        factory.addMethod("findUsages", &Quantity::findUsages, sealed);
        factory.addMethod("findUsages", &Quantity::findUsagesWithDoses, sealed);
        factory.addMethod("findUsages", &Quantity::findUsagesWithDosesAndVariants, sealed);
    }
};

}  // namespace

ClassInfoPtr makeCOSQuantityComponent() { return std::make_unique<COSQuantityComponent>(); }

}  // namespace qelcos
