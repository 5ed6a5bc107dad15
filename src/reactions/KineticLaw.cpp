// A law's place in the tree, and its reaction-scoped parameters.
#include "reactions/KineticLaw.h"

#include "changes/TransactionLambdaFactory.h"
#include "model/Parameter.h"
#include "model/Placement.h"
#include "reactions/Reaction.h"

namespace qelcos {

// A name that no library has, or an inconsistent definition, raises inside `unsetBinding`, before
// the body runs, so a failed construction leaves no entry among the definition's users.
KineticLaw::KineticLaw(const std::u16string& definitionName) : binding_(unsetBinding(definitionName)) {
    binding_.definition->users.push_back(this);
}

// `swapBinding` moves the entry whenever the definition changes, so the one to remove is in the
// list of the present definition. The list holds plain pointers, and an entry left behind would
// dangle.
KineticLaw::~KineticLaw() { binding_.definition->users.remove(this); }

Reaction* KineticLaw::getReaction() const { return static_cast<Reaction*>(getParent()); }

void KineticLaw::fillFullyQualifiedName(std::u16string& name) const {
    if (getParent()) getParent()->fillFullyQualifiedName(name);
}

void KineticLaw::fillPartiallyQualifiedName(std::u16string& name) const {
    if (getParent()) getParent()->fillPartiallyQualifiedName(name);
}

void KineticLaw::fillDisplayQualifiedName(std::u16string& name) const {
    if (getParent()) getParent()->fillDisplayQualifiedName(name);
}

Parameter* KineticLaw::addParameter(Parameter* parameter) {
    addUndoably(*this, parameters_, *parameter, u"Delete reaction-scoped parameter");
    return parameter;
}

Parameter* KineticLaw::addParameterName(std::u16string name) {
    return addParameter(makeNamed<Parameter>(std::move(name), *this).release());
}

Parameter* KineticLaw::addParameterNameValue(std::u16string name, double value) {
    return addParameter(makeQuantity<Parameter>(std::move(name), value, *this).release());
}

void KineticLaw::setParameters(std::vector<Parameter*> parameters) {
    for (Parameter* parameter : parameters) adopt(*this, parameters_, *parameter);
}

void KineticLaw::errorIfInconsistentOnLoad() const {
    errorIfNameRepeated(std::vector<const ModelComponent*>(getParameters().begin(), getParameters().end()));
}

void KineticLaw::connectKineticLawToSymbolTable(const std::shared_ptr<SymbolTable>& table) {
    // Whatever the copy noted is of no use once the law is in place.
    copiedOwnNames_.clear();
    setSymbolTable(table);
    for (Parameter* parameter : getParameters()) {
        parameter->setSymbolTable(table);
        if (!table) continue;
        table->addComponent(*parameter);
        pushRecord<TransactionFramework::ObjectAdded>(*parameter);
    }
}

void KineticLaw::initializeOnCopy(Reaction& reaction) {
    // The names move to a local because `connectKineticLawToSymbolTable` clears the member, and
    // they are still needed after the law has been attached.
    const auto ownNames = std::exchange(copiedOwnNames_, {});
    const std::shared_ptr<SymbolTable> table = reaction.getParent() ? reaction.getSymbolTable() : nullptr;
    if (!table || ownNames.empty()) {
        reaction.addKineticLaw(this);
        return;
    }
    // This check comes before the transaction and the attachment, so that when it raises, the
    // reaction is as it was.
    reaction.errorIfOwnParameterHidden(*table, ownNames, *table->getModel());
    // One transaction spans both steps, so that the attachment is not committed without the
    // adjustment of the names that depends on it.
    auto edit = openTransaction(reaction);
    reaction.addKineticLaw(this);
    reaction.keepOwnParameterMeaning(*table, ownNames);
    edit->commit();
}

void KineticLaw::handleDelete() {
    Reaction* reaction = getReaction();
    if (!reaction) return ModelComponent::handleDelete();

    auto edit = openTransaction(*reaction);
    reaction->detachListeners();
    // Undo returns the same law through `initializeOnCopy`. A law that has been through there, or
    // been connected to a table, holds no copied names any more, so it takes the short way and is
    // just added.
    deleteUndoably(
        *this, reaction->getKineticLawContainer(), [reaction](KineticLaw& law) { law.initializeOnCopy(*reaction); },
        u"Add kinetic law");
    // The refresh has to follow the removal, so that the reaction is worked out without this law.
    reaction->refresh();
    pushPropertyChanged(*reaction, "KineticLaw");
    edit->commit();
}

}  // namespace qelcos
