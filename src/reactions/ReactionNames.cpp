// Following the components that the equation, the rate and the kinetic law name.
//
// The terms of the equation point to their species and take their names from them. The rate and the law's
// names are texts: an edit rewrites them, and undo and redo restore them from what the edit recorded.
#include <algorithm>

#include "core/Edit.h"
#include "core/PropertyUsageMap.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

template <class T>
bool isAmong(const std::vector<T*>& components, const ModelComponent& component) {
    return std::ranges::find(components, &component) != components.end();
}

}  // namespace

void Reaction::addExtraTokens(std::vector<std::u16string>& tokens) const {
    const KineticLaw* law = getKineticLaw();
    if (!law) return;
    law->addMappedTokens(tokens);
}

void Reaction::addAwaitedCalls(std::vector<std::u16string>& calls) const {
    if (const KineticLaw* law = getKineticLaw()) law->addCallsOfWaitingRate(calls);
}

void Reaction::collisionFound(const std::u16string& token) {
    if (getKineticLaw() && !rate_.containsCollisionToken(token)) getKineticLaw()->warnOfShadowing(token);
}

void Reaction::recordUsages(PropertyUsageMap& usages, const ModelComponent& used) const {
    if (isComponentUsedInReaction(&used)) usages.add(*this, u"Reaction", getReactionString());
    if (isComponentUsedInReactionRate(&used)) usages.add(*this, u"ReactionRate", getReactionRate());
    if (const KineticLaw* law = getKineticLaw()) {
        if (isAmong(law->getSpeciesObjects(), used)) usages.add(*law, u"SpeciesVariableNames", used.getName());
        if (isAmong(law->getValidParameterObjects(), used)) usages.add(*law, u"ParameterVariableNames", used.getName());
    }
}

void Reaction::forEachNameOfRate(const Expression::TokenVisitor& visit) const {
    rate_.forEachToken(visit);
    // The rate holds the law's names only once all are set.
    const KineticLaw* law = getKineticLaw();
    if (!law || !getSymbolTable()) return;
    std::vector<std::u16string> tokens;
    law->addMappedTokens(tokens);
    for (const std::u16string& token : tokens) {
        if (!rate_.containsToken(token)) visit(token, getSymbolTable()->resolveSymbol(token, this));
    }
}

Expression::Substitutions Reaction::getPlainSpeciesNames() const {
    Expression::Substitutions names;
    forEachNameOfRate([&](const std::u16string& token, const ModelComponent* component) {
        if (component && component->getEnumType() == bcomptype::Species && token != component->getQualifiedKey()) {
            names.emplace(token, component->getQualifiedKey());
        }
    });
    return names;
}

void Reaction::keepSpeciesMeaning(const SymbolTable& table, const Expression::Substitutions& plainSpeciesNames) {
    Expression::Substitutions qualified;
    for (const auto& [name, key] : plainSpeciesNames) {
        const ModelComponent* species = table.findSpecies(key).component;
        if (species && table.isMisleadingPlainName(name, *species)) qualified.emplace(name, key);
    }
    if (qualified.empty()) return;
    // A law's rate follows from its names. The reaction is in no model yet, so there is nothing to record.
    if (!hasNonUnknownKineticLaw()) return rate_.substitute(qualified);
    followInKineticLaw(qualified);
}

void Reaction::updateReactionExpressionForMultiCompartmentTransition() {
    announceEquation(false);
    equation_.refreshNames();
    deriveRate();
    resolveAndListen();
    if (hasNonUnknownKineticLaw()) announceRate();
}

void Reaction::updateAllExpressionsForNewlyResolvedSymbols(const ModelComponent& component) {
    equation_.refreshNames();
    updateExpressionForComponentAdded(equation_, component, "Reaction");

    std::u16string before = getReactionRate();
    const SubstitutionInfo change = updateExpressionForComponentAdded(rate_, component);
    if (getReactionRate() != before) recordRateChange(std::move(before));
    // The rate holds the law's names only once all are set, so a name that meant the one species of its name is
    // qualified in the law itself, in either list. An undo or redo restores the names by itself.
    const ModelComponent* hidden = isReplaying() ? nullptr : getSymbolTable()->findSpeciesMadeAmbiguousBy(component);
    if (hidden) {
        followInKineticLaw({{bracketNameIfNotValidIdentifier(component.getName()), hidden->getQualifiedKey()}});
    }
    deriveRate();
    if (change.replaced || hasNonUnknownKineticLaw()) announceRate();
}

void Reaction::updateAllExpressionsForComponentRemoved(const ModelComponent& component) {
    if (equation_.isComponentUsed(&component)) updateExpressionForComponentRemoved(equation_, component);
    if (rate_.isComponentUsed(&component)) {
        updateExpressionForComponentRemoved(rate_, component);
        announceRate();
    }
}

void Reaction::updateAllExpressionsForComponentNameChange(const ModelComponent& component,
                                                          const std::u16string& oldName,
                                                          const std::u16string& oldQualifiedName) {
    if (!isComponentVisible(component)) return;
    if (equation_.isComponentUsed(&component)) {
        equation_.refreshNames();
        announceEquation(false);
    }
    updateExpressionForComponentNameChange(equation_, component, oldName, oldQualifiedName);
    updateExpressionForComponentNameChange(rate_, component, oldName, oldQualifiedName);
    if (const KineticLaw* law = getKineticLaw()) {
        if (law->isMassActionKineticLaw()) deriveRate();

        // A name that collides warns when it is marked.
        const std::u16string token = bracketNameIfNotValidIdentifier(component.getName());
        const auto candidates = getSymbolTable()->getComponentsForName(token, this);
        if (candidates.size() == 1 && candidates.front() == &component) law->warnOfShadowing(token);
    }
    announceRate();
}

void Reaction::updateAllExpressionsForParentComponentRename(const ModelComponent& /*parent*/,
                                                            const ModelComponent& child,
                                                            const std::u16string& /*newParentName*/,
                                                            const std::u16string& oldQualifiedName,
                                                            const std::u16string& newQualifiedName) {
    if (isReplaying()) return;
    if (hasNonUnknownKineticLaw()) {
        followInKineticLaw({{oldQualifiedName, newQualifiedName}});
    } else if (std::u16string before = getReactionRate();
               updateExpressionForParentComponentRename(rate_, child, oldQualifiedName, newQualifiedName).replaced) {
        recordRateChange(std::move(before));
    }
    announceEquation(false);
    announceRate();
}

void Reaction::updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName) {
    if (isReplaying()) return;
    if (hasNonUnknownKineticLaw()) {
        renameInKineticLaw(component, describeRename(component, newName));
    } else if (std::u16string before = getReactionRate(); updateExpressionForRename(rate_, component, newName)) {
        recordRateChange(std::move(before));
        announceRate();
    }
}

bool Reaction::canFollowQuietRename(const ModelComponent& component) const {
    // A law, an equation or a collision has more to follow than the text of the rate.
    return !getKineticLaw() && !isReplaying() && !equation_.isComponentUsed(&component) &&
           rate_.isSyntacticallyValid() && rate_.isComponentUsed(&component) && rate_.getCollisionTokens().empty();
}

bool Reaction::followQuietRename(const ModelComponent& /*component*/, const Expression::Substitutions& renamed,
                                 const std::u16string& plainName, bool record) {
    const bool wrotePlainName = rate_.containsToken(plainName);
    // The former parse keeps the former text.
    const KParseTreeUstr before = rate_.getParseTree();
    rate_.substituteKeepingMeanings(renamed);
    if (record) {
        recordRateChange(before.text());
    } else {
        setModelCompileNeeded();
    }
    announceRate();
    return wrotePlainName;
}

bool Reaction::followsReversibly(const Expression::Substitutions& renamed) const {
    return rate_.getParseTree().substitutesReversibly(renamed);
}

void Reaction::renameInKineticLaw(const ModelComponent& component, const Rename& rename) {
    // A law's name means what the rate would mean by it, whichever kind of variable it stands for.
    const auto meaningOf = [&](const std::u16string& token) { return getSymbolTable()->resolveSymbol(token, this); };
    followInKineticLaw(renameHelper(component, rename, meaningOf));
}

void Reaction::followInKineticLaw(const Expression::Substitutions& substitutions) {
    KineticLaw* law = getKineticLaw();
    if (!law) return;
    for (const auto& [from, to] : substitutions) {
        law->updateParameterVariableName(from, to);
        law->updateSpeciesVariableName(from, to);
    }
}

}  // namespace qelcos
