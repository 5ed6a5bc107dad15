/*
 * Adds entries to the user library and removes them, keeping the units manager, the property
 * listeners, the events and the stored copy in step. An addition settles name clashes first, then
 * registers a unit or prefix, drops the entry it replaces, and announces the new one. A removal
 * ends the listening while the entry still exists, takes it out, sends the event and then has the
 * library stored. Refused laws and unknown names leave the library as it was.
 */
#include "changes/WebEvents.h"
#include "core/ExpressionBasedComponent.h"
#include "library/LibraryMessages.h"
#include "library/Root.h"
#include "library/UnitPrefixWrapper.h"
#include "library/UnitWrapper.h"
#include "reactions/AbstractKineticLaw.h"
#include "toolbox/ObjectRef.h"
#include "toolbox/UnitManager.h"

namespace qelcos {

using misc_defs::libtype;
using misc_defs::RootVectorSource;

void Root::addObject(ModelComponent& entry) {
    switch (entry.getEnumType()) {
    case bcomptype::Unit: addUnit(static_cast<UnitWrapper*>(&entry)); return;
    case bcomptype::UnitPrefix: return addUnitPrefix(static_cast<UnitPrefixWrapper*>(&entry));
    case bcomptype::AbstractKineticLaw: return addAbstractKineticLaw(static_cast<AbstractKineticLaw*>(&entry));
    default: qelError("Velorin:InvalidLibraryComponent", bmodel::InvalidLibraryComponent(describe(entry)));
    }
}

UnitWrapper* Root::addUnit(UnitWrapper* unit) {
    const std::u16string& name = unit->getName();
    UnitWrapper* existing = getLibrary(getRootVectorSource(libtype::unit, name))->findUnitByName(name);
    // The caller's unit is not added when an equal one exists, so the caller must go on with the
    // returned one.
    if (existing && (existing == unit || existing->isEquivalentTo(*unit))) return existing;

    // Comes before any change to the library: if the manager refuses the unit, the existing entry
    // keeps its place and its listeners.
    QWUnits::UnitManager::Instance().registerUnit(unit->getRepresentation());
    // Detaches without telling the units manager. Removing by name would unregister the name that
    // the new unit has just taken.
    dropEntry(existing);
    userLibrary_->addUnit(unit);
    announceAddition(*unit);
    return unit;
}

void Root::addUnitPrefix(UnitPrefixWrapper* prefix) {
    const std::u16string& name = prefix->getName();
    UnitPrefixWrapper* existing =
        getLibrary(getRootVectorSource(libtype::unitprefix, name))->findUnitPrefixByName(name);
    if (existing && existing->isEquivalentTo(*prefix)) return;

    // Same order as in addUnit, for the same reasons: register first, then drop the old entry
    // without unregistering its name.
    QWUnits::UnitManager::Instance().getUnitPrefixManager().registerPrefix(prefix->getPrefix());
    dropEntry(existing);
    userLibrary_->addUnitPrefix(prefix);
    announceAddition(*prefix);
}

void Root::addAbstractKineticLaw(AbstractKineticLaw* law) {
    // Adding a law twice does nothing. Without this test the law would meet its own name below and
    // raise.
    if (law->getParent() == userLibrary_) return;
    const std::u16string& name = law->getName();
    // The two raising cases have no break, since qelError does not return.
    switch (getRootVectorSource(libtype::kineticlaw, name)) {
    case RootVectorSource::BuiltIn:
        qelError("Velorin:QELABSTRACTKL_EXISTS_AS_BUILTIN", bmodel::ZB_AKL_EXISTS_AS_BUILTIN(name));
    case RootVectorSource::UserDefined:
        qelError("Velorin:QELABSTRACTKL_EXISTS_AS_USER", bmodel::ZB_AKL_EXISTS_AS_USERDEFINED(name));
    case RootVectorSource::None: userLibrary_->addAbstractKineticLaw(law); announceAddition(*law);
    }
}

void Root::announceAddition(ModelComponent& entry) {
    // Read before the event goes out, so nothing after it depends on the entry. The update comes
    // last and stores a library that already holds the entry.
    const bcomptype type = entry.getEnumType();
    synchronization_.startListening(entry);
    EventDispatcher::sendObjectAddedEvent(entry);
    synchronization_.syncLibraryToDisk(type);
}

void Root::dropEntry(ModelComponent* entry) {
    if (!entry) return;
    // Needs the entry's session identifier and host object, so it must precede detach, which may
    // free the entry. A null entry means there is nothing to replace.
    synchronization_.stopListening(*entry);
    userLibrary_->detach(*entry);
}

void Root::removeObject(ModelComponent& entry) {
    switch (entry.getEnumType()) {
    case bcomptype::Unit: return removeUnitOrPrefix(libtype::unit, entry.getName());
    case bcomptype::UnitPrefix: return removeUnitOrPrefix(libtype::unitprefix, entry.getName());
    case bcomptype::AbstractKineticLaw: return removeAbstractKineticLaw(static_cast<AbstractKineticLaw&>(entry));
    default: qelError("Velorin:RemoveFromLibraryInvalidArg", bmodel::RemoveFromLibraryInvalidArg(describe(entry)));
    }
}

void Root::removeByTypeAndName(const std::u16string& type, const std::u16string& name) {
    if (type == u"unit") return removeUnitOrPrefix(libtype::unit, name);
    if (type == u"unitprefix") return removeUnitOrPrefix(libtype::unitprefix, name);
    if (type != u"kineticlaw") {
        qelError("Velorin:InvalidRemoveFromLibraryArguments", bmodel::ZB_ROOT_REMOVEFROMLIBRARY_INVALID_OPTION(type));
    }
    // The reference keeps the law alive while removeAbstractKineticLaw takes it out of the list
    // that held it.
    if (const BoundPtr law{userLibrary_->findAbstractKineticLawByName(name)}) return removeAbstractKineticLaw(*law);
    kxWarningMsgId("Velorin:AKLDoesNotExistInUser", bmodel::ZB_AKL_DOESNOTEXIST_INUSER(name));
}

void Root::removeAbstractKineticLaw(AbstractKineticLaw& law) {
    // A copy, because the event below needs the name after dropEntry may have freed the law. The
    // type is read ahead for the same reason.
    const std::u16string name = law.getName();
    if (law.getParent() == builtinLibrary_) {
        kxWarningMsgId("Velorin:AKLInBuiltInCannotBeRemoved", bmodel::ZB_AKL_IN_BUILTIN_CANNOT_BE_REMOVED(name));
    } else if (law.getParent() != userLibrary_) {
        kxWarningMsgId("Velorin:AKLDoesNotExistInUser", bmodel::ZB_AKL_DOESNOTEXIST_INUSER(name));
    } else if (isAbstractKineticLawInUse(law)) {
        kxWarningMsgId("Velorin:AKLInUse", bmodel::ZB_AKL_IN_USE_CANNOT_BE_REMOVED(name, name));
    } else if (law.isFrozen()) {
        // An undo step can bring back a reaction that names the law, which must then still find it here; edits of
        // the law are refused for the same reason.
        qelError("Velorin:AKLCannotChangeFieldUsed", bmodel::ZB_AKL_HELD_CANNOT_BE_REMOVED(name));
    } else {
        const char* type = law.getType();
        dropEntry(&law);
        EventDispatcher::sendRemovedFromLibraryEvent(name, type);
        synchronization_.syncLibraryToDisk(bcomptype::AbstractKineticLaw);
    }
}

void Root::removeUnitOrPrefix(libtype type, const std::u16string& name) {
    const ModelComponent* entry = userLibrary_->find(type, name);
    // The removal below may free the entry, so listening ends first. When the name is unknown, the
    // removal only warns and nothing is stored.
    if (entry) synchronization_.stopListening(*entry);
    if (type == libtype::unit) {
        userLibrary_->removeUnitByName(name);
    } else {
        userLibrary_->removeUnitPrefixByName(name);
    }
    // The pointer may be stale by now and serves only as a sign that something was removed.
    // Prefixes are stored with the units, hence one kind for both.
    if (entry) synchronization_.syncLibraryToDisk(bcomptype::Unit);
}

}  // namespace qelcos
