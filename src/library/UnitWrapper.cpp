/*
 * Wraps a unit object of the units manager as a library component. The composition and the
 * multiplier are read from and written to that object directly, while a name is held by the
 * component and handed on to the object.
 */
#include "library/UnitWrapper.h"

#include "toolbox/UnitManager.h"

namespace qelcos {

UnitWrapper::UnitWrapper() : UnitWrapper(QWUnits::UnitManager::Instance().createUnitRepresentation()) {}

UnitWrapper::UnitWrapper(std::shared_ptr<QWUnits::UnitRepresentation> representation)
    : representation_(std::move(representation)) {
    setNameInternal(representation_->getName());
}

void UnitWrapper::setNameComposition(std::u16string name, std::u16string composition) {
    // A refused name raises here, so the composition is then left as it was.
    setName(std::move(name));
    setComposition(std::move(composition));
}

void UnitWrapper::setNameCompositionMultiplier(std::u16string name, std::u16string composition, double multiplier) {
    setNameComposition(std::move(name), std::move(composition));
    setMultiplier(multiplier);
}

const std::u16string& UnitWrapper::getComposition() const { return representation_->getCompositionString(); }

void UnitWrapper::setComposition(std::u16string composition) {
    representation_->setCompositionString(std::move(composition));
}

double UnitWrapper::getMultiplier() const { return representation_->getMultiplier(); }

void UnitWrapper::setMultiplier(double multiplier) { representation_->setMultiplier(multiplier); }

bool UnitWrapper::isEquivalentTo(const UnitWrapper& other) const {
    // Compositions are compared as text, so "meter*second" and "second*meter" count as different,
    // and multipliers must match exactly.
    return getName() == other.getName() && getComposition() == other.getComposition() &&
           getMultiplier() == other.getMultiplier();
}

void UnitWrapper::nameEntry(const std::u16string& name) { representation_->setName(name); }

}  // namespace qelcos
