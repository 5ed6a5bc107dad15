/*
 * Wraps a prefix object of the units manager as a library component. The exponent is kept in that
 * object alone, while a name is held by the component and handed on to the object.
 */
#include "library/UnitPrefixWrapper.h"

#include "toolbox/UnitManager.h"

namespace qelcos {

UnitPrefixWrapper::UnitPrefixWrapper()
    : UnitPrefixWrapper(QWUnits::UnitManager::Instance().getUnitPrefixManager().createUnitPrefix()) {}

UnitPrefixWrapper::UnitPrefixWrapper(std::shared_ptr<QWUnits::UnitPrefix> prefix) : prefix_(std::move(prefix)) {
    setNameInternal(prefix_->getName());
}

void UnitPrefixWrapper::setNameExponent(std::u16string name, double exponent) {
    // A name that is refused raises here, before the exponent is touched.
    setName(std::move(name));
    setExponent(exponent);
}

double UnitPrefixWrapper::getExponent() const { return prefix_->getExponent(); }

void UnitPrefixWrapper::setExponent(double exponent) { prefix_->setExponent(exponent); }

bool UnitPrefixWrapper::isEquivalentTo(const UnitPrefixWrapper& other) const {
    return getName() == other.getName() && getExponent() == other.getExponent();
}

void UnitPrefixWrapper::nameEntry(const std::u16string& name) { prefix_->setName(name); }

}  // namespace qelcos
