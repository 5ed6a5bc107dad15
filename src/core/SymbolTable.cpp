// The table's namespaces, filing a component without telling holders, and which holders do not parse.

#include "core/SymbolTable.h"

#include "core/Edit.h"
#include "core/ModelWalks.h"
#include "core/SymbolTableIndex.h"

namespace qelcos {
namespace {

using NamespaceId = SymbolTable::NamespaceId;

// Asked on filing and on unfiling alike, so that the default names hear of a name being freed for
// the same kinds whose names they heard were taken.
bool competesForDefaultNames(const ModelComponent& component) {
    return component.getEnumType() == bcomptype::Reaction || component.getEnumType() == bcomptype::Observable;
}

}  // namespace

// Climbs two levels, parameter to law to reaction. Null when the parent is no kinetic law, and
// also when the law itself has no parent yet.
ExpressionBasedComponent* reactionOf(const ModelComponent& parameter) {
    const ModelComponent* law = parameter.getParent();
    if (!law || law->getEnumType() != bcomptype::KineticLaw) return nullptr;
    return static_cast<ExpressionBasedComponent*>(law->getParent());
}

NamespaceId SymbolTable::getNamespaceIdForComponent(const ModelComponent& component) {
    switch (component.getEnumType()) {
    case bcomptype::Parameter: {
        // Parameters alone are split by their parent. One with no parent counts as a reaction's
        // here, and `file` then turns it away because `reactionOf` finds no reaction.
        const ModelComponent* parent = component.getParent();
        const bool inModel = parent && parent->getEnumType() == bcomptype::Model;
        return inModel ? NamespaceId::ModelParameters : NamespaceId::ReactionParameters;
    }
    case bcomptype::Species: return NamespaceId::Species;
    case bcomptype::Compartment: return NamespaceId::Compartments;
    case bcomptype::Reaction: return NamespaceId::Reactions;
    case bcomptype::Variant: return NamespaceId::Variants;
    // Both kinds of dose share one namespace, so a repeat dose and a schedule dose cannot have the
    // same key.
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

SymbolTable::SymbolTable(Model* model, const ModelWalks* walks)
    : model_(model), walks_(walks), index_(std::make_unique<Index>()) {}

// Filed components point back to the namespaces inside `index_`, so they must be let go before it
// is destroyed.
SymbolTable::~SymbolTable() { clear(); }

void SymbolTable::clearModel() {
    // With no model, `file` refuses every component from here on. `clear` still writes to the
    // filed ones, so they must be alive.
    model_ = nullptr;
    walks_ = nullptr;
    clear();
}

void SymbolTable::clear() {
    for (SymbolNamespace& names : index_->namespaces) names.clear();
    index_->undefined.clear();
    index_->defaultNames = {};
    index_->copyNames.clear();
    index_->unparsable.clear();
}

void SymbolTable::actAsRebuilt() {
    index_->defaultNames.restart();
    if (walks_) walks_->announceAllNames();
}

bool SymbolTable::registerSilently(ModelComponent& component) {
    Filing filing;
    return file(component, filing);
}

bool SymbolTable::file(ModelComponent& component, Filing& filing) {
    const NamespaceId id = getNamespaceIdForComponent(component);
    // A component that is filed already must not reach `insert`, which overwrites its entry at
    // once while the maps still view the key in it.
    if (!model_ || id == NamespaceId::None || SymbolNamespace::entryOf(component)) return false;
    if (id == NamespaceId::ReactionParameters) {
        const ModelComponent* reaction = reactionOf(component);
        if (!reaction || !reaction->getParent()) return false;
    }
    if (!(*index_)[id].insert(component, filing)) return false;
    // Only after `insert` has succeeded, so a component refused for a taken key leaves the default
    // names as they were.
    if (competesForDefaultNames(component)) index_->defaultNames.noteTaken(component.getName());
    return true;
}

void SymbolTable::reserve(NamespaceId id, std::size_t count) {
    (*index_)[id].reserve(count, id == NamespaceId::Species || id == NamespaceId::ReactionParameters);
}

void SymbolTable::unregisterSilently(ModelComponent& component) {
    const SymbolEntry* entry = SymbolNamespace::entryOf(component);
    // The filed key is used, since the name may have changed since. It must be read before
    // `erase`, which empties the entry.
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
    // Drops holders that are gone, outside the model or parse by now, and stops at the first that
    // still fails, which stays. With entries gone, valid, failing, two are erased and the next
    // call starts at the third.
    for (auto& unparsable = index_->unparsable; !unparsable.empty(); unparsable.erase(unparsable.begin())) {
        const ExpressionBasedComponent* holder = unparsable.begin()->second.get();
        if (holder && walks_ && walks_->holds(*holder) && !holder->isSyntacticallyValid()) return false;
    }
    return true;
}

}  // namespace qelcos
