/*
 * Finds, adds and takes out the entries of one library, whose three lists share the library's
 * child list. Adding sets the parent and then appends; detach undoes both and is the one way out
 * that the removals by name share. Those for units and prefixes also unregister the name with the
 * units manager and send a removal event, while the adding methods leave registration to their
 * caller.
 */
#include "library/Library.h"

#include <algorithm>

#include "changes/WebEvents.h"
#include "library/LibraryMessages.h"
#include "library/UnitPrefixWrapper.h"
#include "library/UnitWrapper.h"
#include "reactions/AbstractKineticLaw.h"
#include "toolbox/ObjectRef.h"
#include "toolbox/UnitManager.h"

namespace qelcos {

using misc_defs::libtype;
using QWUnits::UnitManager;

namespace {

template <class Entry>
Entry* findByName(const IndexedList<Entry>& entries, const std::u16string& name) {
    // Compares whole names in list order and stops at the first match. Names are unique within a
    // list as long as callers check before adding.
    const auto found = std::ranges::find(entries, name, &Entry::getName);
    return found == entries.end() ? nullptr : *found;
}

}  // namespace

Library::~Library() {
    // Else the next root would list them as built in.
    UnitManager& manager = UnitManager::Instance();
    // Built-in entries stay registered, so a library that holds nothing else unregisters nothing.
    // The loops read the names from the wrappers and must therefore run before the children are
    // destroyed.
    for (const UnitWrapper* unit : getUnits()) {
        if (!unit->getIsBuiltIn()) manager.unregisterUnit(unit->getName());
    }
    for (const UnitPrefixWrapper* prefix : getUnitPrefixes()) {
        if (!prefix->getIsBuiltIn()) manager.getUnitPrefixManager().unregisterPrefix(prefix->getName());
    }
    // Done in this body, while the three lists still exist: a unit or prefix that still has its
    // parent when its handleDelete runs calls back into detach.
    destroyChildren();
}

bool Library::isOkToDestroy() {
    if (!getParent()) return true;
    kxWarningMsgId("Velorin:LibraryCannotBeDeleted", bmodel::ZB_LIBRARY_CANNOT_BE_DELETED());
    return false;
}

UnitWrapper* Library::findUnitByName(const std::u16string& name) const { return findByName(getUnits(), name); }

UnitPrefixWrapper* Library::findUnitPrefixByName(const std::u16string& name) const {
    return findByName(getUnitPrefixes(), name);
}

AbstractKineticLaw* Library::findAbstractKineticLawByName(const std::u16string& name) const {
    return findByName(getAbstractKineticLaws(), name);
}

ModelComponent* Library::find(libtype type, const std::u16string& name) const {
    switch (type) {
    case libtype::unit: return findUnitByName(name);
    case libtype::unitprefix: return findUnitPrefixByName(name);
    case libtype::kineticlaw: return findAbstractKineticLawByName(name);
    }
    return nullptr;
}

void Library::addUnit(UnitWrapper* unit) {
    unit->setParent(this);
    units_.append(unit);
}

void Library::addUnitPrefix(UnitPrefixWrapper* prefix) {
    prefix->setParent(this);
    prefixes_.append(prefix);
}

void Library::addAbstractKineticLaw(AbstractKineticLaw* law) {
    law->setParent(this);
    laws_.append(law);
}

void Library::removeUnitByName(const std::u16string& name) {
    // Looks in this library alone. For a name that it lacks, the method leaves before
    // unregisterUnit, so a unit of that name in the other library stays registered.
    const BoundPtr unit(findUnitByName(name));
    if (!unit) return kxWarningMsgId("Velorin:UnitDoesNotExistInUser", bmodel::ZB_UNIT_DOESNOTEXIST_INUSER(name));
    UnitManager::Instance().unregisterUnit(name);
    detach(*unit);
    EventDispatcher::sendRemovedFromLibraryEvent(name, "unit");
}

void Library::removeUnitPrefixByName(const std::u16string& name) {
    const BoundPtr prefix(findUnitPrefixByName(name));
    if (!prefix) {
        return kxWarningMsgId("Velorin:UnitPrefixDoesNotExistInUser", bmodel::ZB_UNIT_PREFIX_DOESNOTEXIST_INUSER(name));
    }
    UnitManager::Instance().getUnitPrefixManager().unregisterPrefix(name);
    detach(*prefix);
    EventDispatcher::sendRemovedFromLibraryEvent(name, "unitPrefix");
}

void Library::removeAbstractKineticLawByName(const std::u16string& name) {
    const BoundPtr law(findAbstractKineticLawByName(name));
    if (!law) return kxWarningMsgId("Velorin:AKLDoesNotExistInUser", bmodel::ZB_AKL_DOESNOTEXIST_INUSER(name));
    detach(*law);
}

void Library::detach(ModelComponent& entry) {
    // Cleared before the removal, which may free the entry: UnitComponent::handleDelete calls
    // detach again if it still finds a parent. A caller that needs the entry afterwards must hold
    // a reference of its own.
    entry.setParent(nullptr);
    if (auto* unit = dynamic_cast<UnitWrapper*>(&entry)) {
        units_.remove(unit);
    } else if (auto* prefix = dynamic_cast<UnitPrefixWrapper*>(&entry)) {
        prefixes_.remove(prefix);
    } else {
        // Whatever is neither unit nor prefix is taken for a kinetic law without a check, so no
        // other type may be passed.
        laws_.remove(static_cast<AbstractKineticLaw*>(&entry));
    }
}

}  // namespace qelcos
