// Configuration sets: finding them, the active one, adding, removing and renaming, and forgetting a quantity.

#include "changes/TransactionLambdaFactory.h"
#include "core/SymbolTable.h"
#include "model/Model.h"
#include "model/Placement.h"
#include "settings/ConfigurationSet.h"
#include "settings/SettingsMessages.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

using TransactionFramework::pushFocusEventLambdaIfNeeded;

namespace {

// Shared by setConfigSets and addConfigSetObject. The test that the set has no parent comes first,
// so a set that already belongs somewhere is refused before the model or the set has changed. The
// entry in the symbol table comes last and is what lets getConfigSetByName find the set.
void attach(Model& model, ConfigurationSet& set) {
    errorUnlessFree(set, !set.getParentModel());
    set.setParentModel(&model);
    model.getConfigSetContainer().append(&set);
    set.setSymbolTable(model.getSymbolTable());
    model.getSymbolTable()->addComponent(set);
}

// Being [[noreturn]], it lets setActiveConfigSetByName dereference its pointer right after the
// null test.
[[noreturn]] void errorNoSuchSet(const std::u16string& name) {
    qelError("Velorin:ConfigSetDoesNotExist", bmodel::ZB_ConfigSetDoesNotExist(name));
}

}  // namespace

// The name kActiveConfigSetName is an alias: it is swapped for the stored active name before the
// lookup. A name that is not a valid identifier is bracketed first, as the table is searched by
// that form. The result is null when no set has the name, so callers must test it.
ConfigurationSet* Model::getConfigSetByName(const std::u16string& name) const {
    const std::u16string& key = name == kActiveConfigSetName ? activeConfigSetName_ : name;
    return static_cast<ConfigurationSet*>(
        getSymbolTable()->findInNamespace(bracketNameIfNotValidIdentifier(key), SymbolTable::NamespaceId::ConfigSets));
}

ConfigurationSet* Model::getActiveConfigSet() const { return getConfigSetByName(activeConfigSetName_); }

// The alias counts as attached without a lookup, even if the active name leads to no set.
bool Model::isConfigSetAttached(const std::u16string& name) const {
    return name == kActiveConfigSetName || getConfigSetByName(name) != nullptr;
}

// The path for stored sets: it records no undo step and opens no transaction. If several sets
// carry the active flag, the last one in the list gives its name here.
void Model::setConfigSets(std::vector<ConfigurationSet*> sets) {
    for (ConfigurationSet* set : sets) {
        attach(*this, *set);
        if (set->getIsActive()) activeConfigSetName_ = set->getName();
    }
}

ConfigurationSet* Model::addConfigSetObject(ConfigurationSet* set) {
    auto edit = openTransaction(*this);
    attach(*this, *set);
    recordAddition(*set, u"Delete configuration set");
    pushFocusEventLambdaIfNeeded(edit, *set, u"Deferred addconfigset focus event lambda");
    edit->commit();
    return set;
}

// The name is tested before the set is made, so a taken name leaves the model untouched.
ConfigurationSet* Model::addConfigSet(std::u16string name) {
    getSymbolTable()->errorIfDuplicateName(name, bcomptype::ConfigurationSet, this);
    const BoundPtr set(std::make_unique<ConfigurationSet>());
    set->addChildConfigurationSets();
    set->setName(std::move(name));
    return addConfigSetObject(set.get());
}

ConfigurationSet* Model::addConfigSetAndSetActiveFlag(std::u16string name, bool active) {
    auto edit = openTransaction(*this);
    // Read before the new set is added, because the active set is found by name and the lookup
    // could otherwise meet the new one. It is null when the model has no active set yet.
    ConfigurationSet* previous = getActiveConfigSet();
    ConfigurationSet* set = addConfigSet(std::move(name));
    if (active && previous) previous->setIsActive(false);
    if (active) set->setIsActive(true);
    edit->commit();
    return set;
}

ConfigurationSet* Model::setActiveConfigSet(ConfigurationSet& set) {
    if (set.getParentModel() != this) errorNoSuchSet(set.getName());
    ConfigurationSet* previous = getActiveConfigSet();
    // Choosing the set that is already active returns before a transaction is opened, so it leaves
    // no step to undo.
    if (previous == &set) return &set;
    auto edit = openTransaction(*this);
    // The old flag is cleared before the new one is set, so the two sets are not both active in
    // between.
    if (previous) previous->setIsActive(false);
    set.setIsActive(true);
    edit->commit();
    return &set;
}

ConfigurationSet* Model::setActiveConfigSetByName(const std::u16string& name) {
    ConfigurationSet* set = getConfigSetByName(name);
    if (!set) errorNoSuchSet(name);
    return setActiveConfigSet(*set);
}

void Model::removeConfigSet(ConfigurationSet& set) {
    if (set.getParentModel() == this) return removeConfigSetHelper(set);
    kxWarningMsgId("Velorin:ConfigSetNotAttached", bmodel::ZB_ConfigSetNotAttached(set.getName()));
}

void Model::removeConfigSetByName(const std::u16string& name) {
    if (ConfigurationSet* set = getConfigSetByName(name)) return removeConfigSetHelper(*set);
    kxWarningMsgId("Velorin:ConfigSetDoesNotExist", bmodel::ZB_ConfigSetDoesNotExist(name));
}

void Model::removeConfigSetHelper(ConfigurationSet& set) {
    // Both ways of removing a set end here, and the default set is refused before the transaction
    // opens.
    if (set.getName() == kDefaultConfigSetName) {
        qelError("Velorin:CannotRenameRemoveDefault", bmodel::ZB_CannotRenameRemoveDefault());
    }
    auto edit = openTransaction(*this);
    pushFocusEventLambdaIfNeeded(edit, set, u"Deferred removeconfigset focus event lambda");
    set.handleDelete();
    edit->commit();
}

// The active set is remembered by name, not by pointer, so a rename has to pass through here or
// getActiveConfigSet would look for the old name.
void Model::updateCSName(const std::u16string& oldName, const std::u16string& newName) {
    if (oldName == activeConfigSetName_) activeConfigSetName_ = newName;
}

void Model::removeComponentFromConfigSets(const QuantityComponent& quantity) {
    for (ConfigurationSet* set : getConfigSets()) set->removeComponent(quantity);
}

}  // namespace qelcos
