#include "core/SymbolTable.h"

#include "core/Edit.h"
#include "core/SymbolTableIndex.h"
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

template <class Visit>
void visitCompartmentTree(Compartment& top, const Visit& visit) {
    for (Compartment* compartment : top.getSubtree()) {
        visit(*compartment);
        for (Species* species : compartment->getSpecies()) visit(*species);
    }
}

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

template <class Visit, class... Lists>
void visitLists(const Visit& visit, const Lists&... lists) {
    const auto visitList = [&](const auto& list) {
        for (auto* entry : list) visit(*entry);
    };
    (visitList(lists), ...);
}

template <class Visit>
void visitComponents(const Model& model, const Visit& visit) {
    for (Compartment* compartment : model.getCompartments()) visitCompartmentTree(*compartment, visit);
    visitLists(visit, model.getParameters(), model.getConfigSets(), model.getRules(), model.getObservables(),
               model.getEvents(), model.getVariants(), model.getDoses());
    visitReactions(model, visit);
}

template <class Visit>
void visitHolders(const Model& model, const Visit& visit) {
    visitLists(visit, model.getRules(), model.getObservables(), model.getEvents(), model.getVariants(),
               model.getDoses(), model.getReactions());
}

void adopt(const Model& model, ModelComponent& component) {
    component.setSymbolTable(model.getSymbolTable());
    model.getSymbolTable()->addComponent(component);
}

bool competesForDefaultNames(const ModelComponent& component) {
    return component.getEnumType() == bcomptype::Reaction || component.getEnumType() == bcomptype::Observable;
}

}  // namespace

ExpressionBasedComponent* reactionOf(const ModelComponent& parameter) {
    const ModelComponent* law = parameter.getParent();
    if (!law || law->getEnumType() != bcomptype::KineticLaw) return nullptr;
    return static_cast<ExpressionBasedComponent*>(law->getParent());
}

NamespaceId SymbolTable::getNamespaceIdForComponent(const ModelComponent& component) {
    switch (component.getEnumType()) {
    case bcomptype::Parameter: {
        const ModelComponent* parent = component.getParent();
        const bool inModel = parent && parent->getEnumType() == bcomptype::Model;
        return inModel ? NamespaceId::ModelParameters : NamespaceId::ReactionParameters;
    }
    case bcomptype::Species: return NamespaceId::Species;
    case bcomptype::Compartment: return NamespaceId::Compartments;
    case bcomptype::Reaction: return NamespaceId::Reactions;
    case bcomptype::Variant: return NamespaceId::Variants;
    case bcomptype::RepeatDose:
    case bcomptype::ScheduleDose: return NamespaceId::Doses;
    case bcomptype::Observable: return NamespaceId::Observables;
    case bcomptype::ConfigurationSet: return NamespaceId::ConfigSets;
    default: return NamespaceId::None;
    }
}

SymbolTable::ScopeFlag SymbolTable::getScopeForType(bcomptype type) {
    switch (type) {
    case bcomptype::Parameter: return ScopeFlag::AnyParameter;
    case bcomptype::Species: return ScopeFlag::Species;
    case bcomptype::Compartment: return ScopeFlag::Compartment;
    case bcomptype::Observable: return ScopeFlag::Observable;
    default: return ScopeFlag::None;
    }
}

SymbolTable::SymbolTable(Model* model) : model_(model), index_(std::make_unique<Index>()) {}

SymbolTable::~SymbolTable() { clear(); }

void SymbolTable::clearModel() {
    model_ = nullptr;
    clear();
}

void SymbolTable::clear() {
    for (SymbolNamespace& names : index_->namespaces) names.clear();
    index_->undefined.clear();
    index_->defaultNames = {};
    index_->copyNames.clear();
    index_->unparsable.clear();
}

void SymbolTable::build() {
    for (Compartment* compartment : model_->getCompartments()) addCompartmentTree(*compartment);
    visitReactions(*model_, [this](ModelComponent& component) { adopt(*model_, component); });
}

void SymbolTable::addCompartmentTree(Compartment& compartment) {
    visitCompartmentTree(compartment, [this](ModelComponent& component) { adopt(*model_, component); });
}

const ModelComponent* SymbolTable::findUnfiledComponent() const {
    const ModelComponent* unfiled = nullptr;
    visitComponents(*model_, [&](const ModelComponent& component) {
        const bool belongs = getNamespaceIdForComponent(component) != NamespaceId::None;
        if (!unfiled && belongs && !SymbolNamespace::entryOf(component)) unfiled = &component;
    });
    return unfiled;
}

void SymbolTable::rebuild() {
    const Model& model = *model_;
    auto edit = openTransaction(model);
    clear();

    // All names go in before anyone listens, so that no holder meets a half-filled table.
    visitComponents(model, [&](ModelComponent& component) {
        component.setSymbolTable(model.getSymbolTable());
        registerSilently(component);
    });
    visitHolders(model, [](SymbolTableListener& holder) { holder.resolveAndListen(); });
    actAsRebuilt();
    edit->commit();
}

void SymbolTable::actAsRebuilt() {
    index_->defaultNames.restart();
    const Model& model = *model_;
    if (!model.getSendEvents()) return;

    // Every component here has the model's history, and so the frame of this transaction, which takes the
    // records that the whole model needs straight from here.
    auto edit = openTransaction(model);
    visitComponents(model, [&](const ModelComponent& component) {
        if (getScopeForType(component.getEnumType()) != ScopeFlag::None) {
            edit->push(std::make_unique<EventDispatcher::InUseCount>(&component));
        }
    });
    visitHolders(model, [](SymbolTableListener& holder) { holder.sendExpressionStatusEvent(); });
    for (const Reaction* reaction : model.getReactions()) {
        edit->push(std::make_unique<TransactionFramework::PropertyChanged>(reaction, "ReactionRate", true));
    }
    edit->commit();
}

bool SymbolTable::registerSilently(ModelComponent& component) {
    const NamespaceId id = getNamespaceIdForComponent(component);
    if (!model_ || id == NamespaceId::None || SymbolNamespace::entryOf(component)) return false;
    if (id == NamespaceId::ReactionParameters) {
        const ModelComponent* reaction = reactionOf(component);
        if (!reaction || !reaction->getParent()) return false;
    }
    if (!(*index_)[id].insert(component)) return false;
    if (competesForDefaultNames(component)) index_->defaultNames.noteTaken(component.getName());
    return true;
}

void SymbolTable::unregisterSilently(ModelComponent& component) {
    const SymbolEntry* entry = SymbolNamespace::entryOf(component);
    if (entry && competesForDefaultNames(component)) index_->defaultNames.noteFreed(entry->key);
    SymbolNamespace::erase(component);
}

void SymbolTable::noteSyntax(ExpressionBasedComponent& holder, bool parses) {
    if (parses) {
        index_->unparsable.erase(holder.getSessionID());
    } else {
        index_->unparsable.try_emplace(holder.getSessionID(), holder);
    }
}

bool SymbolTable::allExpressionsSyntacticallyValid() {
    for (auto& unparsable = index_->unparsable; !unparsable.empty(); unparsable.erase(unparsable.begin())) {
        const ExpressionBasedComponent* holder = unparsable.begin()->second.get();
        if (holder && holder->getParent() == model_ && !holder->isSyntacticallyValid()) return false;
    }
    return true;
}

}  // namespace qelcos
