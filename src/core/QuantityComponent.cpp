/*
 * Keeps a quantity's value, units and flags. Each setter stores directly, and those for units and
 * flags also mark the model for compiling, which `setValue` does not. The `_deprecated` forms go
 * through the plain setters and then announce the property.
 */
#include "core/QuantityComponent.h"

#include "core/Checks.h"
#include "core/Edit.h"
#include "core/SymbolTableListener.h"
#include "toolbox/STDStringHelpers.h"
#include "toolbox/UnitManager.h"

namespace qelcos {

QuantityComponent::QuantityComponent(std::u16string units, double value, bool constant, bool boundaryCondition)
    : constant_(constant), boundaryCondition_(boundaryCondition), value_(value) {
    if (!units.empty()) units_ = std::make_unique<std::u16string>(std::move(units));
}

void QuantityComponent::setValue(double value) {
    // Raises before the store, so a refused value leaves the old one in place.
    verifyValue(value);
    value_ = value;
}

void QuantityComponent::setUnits(std::u16string units) {
    // Trimmed first, so that a text of blanks counts as empty and clears the units.
    STDStringHelpers::trimWhitespace(units);
    warnIfRefused([&] { verifyUnits(units); });
    setUnitsInternal(std::move(units));
}

const std::u16string& QuantityComponent::getUnits() const {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::u16string none;
    return units_ ? *units_ : none;
}

void QuantityComponent::setUnitsInternal(std::u16string units) {
    if (units.empty()) {
        units_.reset();
    } else if (units_) {
        *units_ = std::move(units);
    } else {
        units_ = std::make_unique<std::u16string>(std::move(units));
    }
    setModelCompileNeeded();
}

void QuantityComponent::verifyUnitsStatic(const std::u16string& units) {
    if (!units.empty()) QWUnits::UnitManager::Instance().errForInvalidUnitComposition(units);
}

void QuantityComponent::setConstantValue(bool constant) {
    auto edit = openTransaction(*this);
    // Set before the listeners are told below, so that they find the new flag.
    constant_ = constant;
    setModelCompileNeeded();
    // Whether an expression may assign to this depends on the flag.
    if (isHeard(*this)) {
        for (SymbolTableListener* listener : getListeners()) listener->sendExpressionStatusEvent();
    }
    edit->commit();
}

void QuantityComponent::setBoundaryCondition(bool boundaryCondition) {
    boundaryCondition_ = boundaryCondition;
    setModelCompileNeeded();
}

std::u16string QuantityComponent::getScope() const { return getParent() ? getParent()->getName() : u""; }

void QuantityComponent::setValue_deprecated(double value) {
    setValue(value);
    pushPropertyChanged(*this, "Value");
}

void QuantityComponent::setUnits_deprecated(std::u16string units) {
    setUnits(std::move(units));
    pushPropertyChanged(*this, "Units");
}

void QuantityComponent::setConstantValue_deprecated(bool constant) {
    setConstantValue(constant);
    pushPropertyChanged(*this, "Constant");
}

void QuantityComponent::setNameAndValue(std::u16string name, double value) {
    auto edit = openTransaction(*this);
    // The value comes last because its setter records no undo step: when `verifyValue` raises,
    // value_ is untouched and the edit, with the name change in it, stays uncommitted.
    setName(std::move(name));
    setValue(value);
    edit->commit();
}

}  // namespace qelcos
