// The walks over the model's kinds of components: filling its symbol table, rebuilding it and announcing it.

#include "core/Edit.h"
#include "core/EventRecords.h"
#include "core/SymbolNamespace.h"
#include "core/SymbolTable.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/Event.h"
#include "reactions/KineticLaw.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"
#include "settings/ConfigurationSet.h"
#include "settings/Dose.h"
#include "settings/Variant.h"

namespace qelcos {
namespace {

using NamespaceId = SymbolTable::NamespaceId;
using ScopeFlag = SymbolTable::ScopeFlag;

// Walks over the components of a model and applies one action to each, to file them in the symbol
// table, refill that table, announce names or look for a component that was not filed. Small
// visitor templates define the walks: one covers the components, another only the holders, which
// listen to the table. Rebuilding and announcing run the component walk before the holder walk,
// inside one transaction. When rebuilding, that order matters, because holders resolve names that
// must already be there.
template <class Visit>
void visitCompartmentTree(Compartment& top, const Visit& visit) {
    for (Compartment* compartment : top.getSubtree()) {
        visit(*compartment);
        for (Species* species : compartment->getSpecies()) visit(*species);
    }
}

// A reaction is visited before its law and the law before its parameters. A reaction without a law
// contributes only itself.
template <class Visit>
void visitReactions(const Model& model, const Visit& visit) {
    for (Reaction* reaction : model.getReactions()) {
        visit(*reaction);
        KineticLaw* law = reaction->getKineticLaw();
        if (!law) continue;
        visit(*law);
        for (Parameter* parameter : law->getParameters()) visit(*parameter);
    }
}

// The lists may hold different types; they are visited in the order of the arguments, and the
// visitor gets each entry by its own type.
template <class Visit, class... Lists>
void visitLists(const Visit& visit, const Lists&... lists) {
    const auto visitList = [&](const auto& list) {
        for (auto* entry : list) visit(*entry);
    };
    (visitList(lists), ...);
}

template <class Visit>
void visitComponents(const Model& model, const Visit& visit) {
    // Nested compartments are reached through the subtree of their top one, and species through
    // the compartment that holds them.
    for (Compartment* compartment : model.getCompartments()) visitCompartmentTree(*compartment, visit);
    visitLists(visit, model.getParameters(), model.getConfigSets(), model.getRules(), model.getObservables(),
               model.getEvents(), model.getVariants(), model.getDoses());
    visitReactions(model, visit);
}

// Visitors here take a SymbolTableListener, so only kinds that are listeners may be added.
// Compartments, species, parameters and configuration sets are left out.
template <class Visit>
void visitHolders(const Model& model, const Visit& visit) {
    visitLists(visit, model.getRules(), model.getObservables(), model.getEvents(), model.getVariants(),
               model.getDoses(), model.getReactions());
}

void adopt(const Model& model, ModelComponent& component) {
    // The components of a copied or loaded model have mostly joined its table as they came, and a filed one is
    // not filed again.
    if (SymbolNamespace::entryOf(component) && component.getSymbolTable() == model.getSymbolTable()) return;
    component.setSymbolTable(model.getSymbolTable());
    model.getSymbolTable()->addComponent(component);
}

}  // namespace

// Covers compartments, species, reactions, kinetic laws and the laws' parameters; the model's own
// parameters and the other lists are not visited. It can be repeated, as adopt skips what is
// already filed in this table.
void Model::buildSymbolTable() {
    const auto adoptHere = [this](ModelComponent& component) { adopt(*this, component); };
    for (Compartment* compartment : getCompartments()) visitCompartmentTree(*compartment, adoptHere);
    visitReactions(*this, adoptHere);
}

void Model::rebuildSymbolTable() {
    auto edit = openTransaction(*this);
    // The table object itself is kept and only its content is replaced, so components that point
    // to it go on pointing to the right one.
    SymbolTable& table = *getSymbolTable();
    table.clear();

    // All names go in before anyone listens, so that no holder meets a half-filled table.
    visitComponents(*this, [&](ModelComponent& component) {
        component.setSymbolTable(getSymbolTable());
        table.registerSilently(component);
    });
    visitHolders(*this, [](SymbolTableListener& holder) { holder.resolveAndListen(); });
    // Comes after the holders have resolved their names, but still within the transaction.
    table.actAsRebuilt();
    edit->commit();
}

void Model::announceAllNames() const {
    if (!getSendEvents()) return;

    // Every component here has the model's history, and so the frame of this transaction, which takes the
    // records that the whole model needs straight from here.
    auto edit = openTransaction(*this);
    visitComponents(*this, [&](const ModelComponent& component) {
        // Kinds without a scope get no in-use record.
        if (SymbolTable::getScopeForType(component.getEnumType()) != ScopeFlag::None) {
            edit->push(std::make_unique<EventDispatcher::InUseCount>(&component));
        }
    });
    visitHolders(*this, [](SymbolTableListener& holder) { holder.sendExpressionStatusEvent(); });
    for (const Reaction* reaction : getReactions()) {
        edit->push(std::make_unique<TransactionFramework::PropertyChanged>(reaction, "ReactionRate", true));
    }
    edit->commit();
}

// Asks about the same six kinds that visitHolders walks over; the two have to be changed together
// when a kind is added.
bool Model::hasHolders() const {
    return !getReactions().empty() || !getRules().empty() || !getEvents().empty() || !getObservables().empty() ||
           !getVariants().empty() || !getDoses().empty();
}

const ModelComponent* Model::findUnfiledComponent() const {
    const ModelComponent* unfiled = nullptr;
    visitComponents(*this, [&](const ModelComponent& component) {
        const bool belongs = SymbolTable::getNamespaceIdForComponent(component) != NamespaceId::None;
        // Components that belong to no namespace are passed over, as they have no entry to miss.
        // The walk cannot stop early, so the test of unfiled keeps the first find; the result is
        // null if nothing is missing.
        if (!unfiled && belongs && !SymbolNamespace::entryOf(component)) unfiled = &component;
    });
    return unfiled;
}

}  // namespace qelcos
