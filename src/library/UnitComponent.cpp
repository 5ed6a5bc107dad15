/*
 * Finds where a unit or prefix is used and guards its renaming and deletion. A search tests the
 * unit texts of library units, models and doses for the name and gathers the hits in one usage
 * map. Deletion is refused while the entry has a library as parent; once detached, it can go.
 */
#include "library/UnitComponent.h"

#include <boost/optional/optional.hpp>

#include "core/PropertyUsageMap.h"
#include "core/QuantityComponent.h"
#include "library/LibraryMessages.h"
#include "library/Root.h"
#include "library/UnitWrapper.h"
#include "model/Model.h"
#include "reactions/Observable.h"
#include "settings/Dose.h"
#include "toolbox/UnitManager.h"

namespace qelcos {

// With no models given, the search covers just the compositions of the units in the two libraries.
Usages UnitComponent::findUsages() const { return findUsagesWithModels({}); }

Usages UnitComponent::findUsagesWithModels(std::vector<Model*> models) const {
    return findUsagesWithModelsAndDoses(std::move(models), {});
}

Usages UnitComponent::findUsagesWithModelsAndDoses(boost::optional<std::vector<Model*>> models,
                                                   std::vector<Dose*> doses) const {
    PropertyUsageMap usages;
    // An entry outside any library gives empty usages, even if some text contains its name. Absent
    // models count as an empty list.
    if (getParent()) collectUsages(usages, models.value_or(std::vector<Model*>()), doses);
    return {usages.getListeners(), usages.getTable()};
}

void UnitComponent::collectUsages(PropertyUsageMap& usages, const std::vector<Model*>& models,
                                  const std::vector<Dose*>& doses) const {
    const auto examine = [&](const ModelComponent* user, const char16_t* property, const std::u16string& text) {
        // isUnit() tells the parser whether to look for the name as a unit or as a prefix.
        if (QWUnits::QuantityStringParser::doesStringContainUnitOrPrefix(getName(), text, isUnit())) {
            usages.add(*user, property, text);
        }
    };
    const Root& root = *Root::getInstance();
    for (const Library* library : {root.getBuiltinLibrary(), root.getUserLibrary()}) {
        for (const UnitWrapper* unit : library->getUnits()) examine(unit, u"Composition", unit->getComposition());
    }
    for (const Model* model : models) {
        std::vector<QuantityComponent*> quantities;
        model->findAllQuantityComponents(quantities, /*includeConstant=*/true, /*includeCompartments=*/true);
        for (const QuantityComponent* quantity : quantities) examine(quantity, u"Units", quantity->getUnits());
        for (const Observable* observable : model->getObservables())
            examine(observable, u"Units", observable->getUnits());
    }
    for (const Dose* dose : doses) {
        // The three texts are tested separately, so one dose can appear up to three times, each
        // time under another property.
        examine(dose, u"TimeUnits", dose->getTimeUnits());
        examine(dose, u"AmountUnits", dose->getAmountUnits());
        examine(dose, u"RateUnits", dose->getRateUnits());
    }
}

void UnitComponent::validateName(const std::u16string& name) {
    // The units manager judges a name only by taking it.
    nameEntry(name);
    // The new name is not stored yet, so getName() still gives the old one and this call takes the
    // trial back. nameStored passes the new name on once it has been stored.
    nameEntry(getName());
}

void UnitComponent::nameStored(const std::u16string& /*oldName*/) { nameEntry(getName()); }

void UnitComponent::preDeleteCallbackHelper() {
    // An entry that was removed from its library or never added has no parent and may be deleted
    // freely.
    if (!getParent()) return;
    if (getIsBuiltIn()) {
        qelError("Velorin:CannotChangeBuiltinLibraryComponent", bmodel::CannotChangeBuiltinLibraryComponent());
    }
    if (isUnit()) {
        qelError("Velorin:UnitInUserLibraryCannotBeRemoved",
                 bmodel::ZB_UNIT_IN_USER_LIBRARY_CANNOT_BE_REMOVED(getName()));
    }
    qelError("Velorin:UnitPrefixInUserLibraryCannotBeRemoved",
             bmodel::ZB_UNITPREFIX_IN_USER_LIBRARY_CANNOT_BE_REMOVED(getName()));
}

void UnitComponent::handleDelete() {
    // Takes the entry out of its library's list before the base class handles the deletion. The
    // cast relies on a unit or prefix having no parent but a Library.
    if (getParent()) static_cast<Library*>(getParent())->detach(*this);
    ModelComponent::handleDelete();
}

}  // namespace qelcos
