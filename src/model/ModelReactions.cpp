// Adding reactions, from an equation, from species names or from species.

#include <unordered_set>

#include "host/Text.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/Placement.h"
#include "model/Species.h"
#include "reactions/Reaction.h"

namespace qelcos {

namespace {

// Adds reactions to a model, one at a time or as a whole list. The methods that take species
// reduce them to partially qualified names, build an equation text and pass it to addReaction, so
// a reaction refers to its species through that text and not through the pointers.
// addReactionHelper links a single reaction in and also records the addition, asks for a compile
// and reports the expression status. setReactions does none of those three: it settles the names
// of a list, then links each reaction and connects it to the symbol table.
Model::Names namesOf(const std::vector<Species*>& species) {
    Model::Names names;
    for (const Species* one : species) names.push_back(one->getPartiallyQualifiedName());
    return names;
}

}  // namespace

// The name must be settled before this call, as it goes into the label of the recorded addition:
// for a reaction r1 the label reads "Delete reaction 'r1'". The status event comes last, when the
// reaction already has its parent and its place in the list.
Reaction* Model::addReactionHelper(Reaction* reaction) {
    reaction->setParent(this);
    reactions_.append(reaction);
    recordAddition(*reaction, {u"Delete reaction '", reaction->getName(), u"'"});
    setCompileNeeded(true);
    reaction->sendExpressionStatusEvent();
    return reaction;
}

// The addReactionBy methods all end here, so an equation built from species is treated just like
// one typed by a caller.
Reaction* Model::addReaction(const std::u16string& text) { return Reaction::addTo(*this, text); }

Reaction* Model::addReactionBySpeciesNamesWithStoichiometry(Names reactants, Coefficients reactantCoefficients,
                                                            Names products, Coefficients productCoefficients) {
    return addReaction(Reaction::buildReactionString(reactants, reactantCoefficients, products, productCoefficients));
}

// Empty coefficient lists are passed for both sides, where the method above passes those of its
// caller.
Reaction* Model::addReactionBySpeciesNames(Names reactants, Names products) {
    return addReaction(Reaction::buildReactionString(reactants, {}, products, {}));
}

// The species must not be null, since namesOf reads the name of each one.
Reaction* Model::addReactionBySpeciesObjects(std::vector<Species*> reactants, std::vector<Species*> products) {
    return addReactionBySpeciesNames(namesOf(reactants), namesOf(products));
}

Reaction* Model::addReactionBySpeciesReactantObjectsAndProductNames(std::vector<Species*> reactants, Names products) {
    return addReactionBySpeciesNames(namesOf(reactants), std::move(products));
}

Reaction* Model::addReactionBySpeciesReactantNamesAndProductObjects(Names reactants, std::vector<Species*> products) {
    return addReactionBySpeciesNames(std::move(reactants), namesOf(products));
}

// namesOf keeps the order and the length of its list, so a coefficient still stands at the
// position of its species.
Reaction* Model::addReactionBySpeciesObjectsWithStoichiometry(std::vector<Species*> reactants,
                                                              Coefficients reactantCoefficients,
                                                              std::vector<Species*> products,
                                                              Coefficients productCoefficients) {
    return addReaction(Reaction::buildReactionString(namesOf(reactants), reactantCoefficients, namesOf(products),
                                                     productCoefficients));
}

Reaction* Model::addReactionBySpeciesReactantObjectsAndProductNamesWithStoichiometry(std::vector<Species*> reactants,
                                                                                     Coefficients reactantCoefficients,
                                                                                     Names products,
                                                                                     Coefficients productCoefficients) {
    return addReaction(
        Reaction::buildReactionString(namesOf(reactants), reactantCoefficients, products, productCoefficients));
}

// Only the products are converted; the reactant names go into the equation as the caller gave
// them.
Reaction* Model::addReactionBySpeciesReactantNamesAndProductObjectsWithStoichiometry(Names reactants,
                                                                                     Coefficients reactantCoefficients,
                                                                                     std::vector<Species*> products,
                                                                                     Coefficients productCoefficients) {
    return addReaction(
        Reaction::buildReactionString(reactants, reactantCoefficients, namesOf(products), productCoefficients));
}

bool Model::isReactionNameInUse(const std::u16string& name) const {
    // A copy of a whole model asks for each reaction; most names need no brackets, and so no new string.
    constexpr auto reactions = SymbolTable::NamespaceId::Reactions;
    // Names are looked up in the form that the table uses, bracketed if they are not identifiers.
    // A name such as k1 is asked for as it stands, while "my reaction" goes through the bracketing
    // first; an empty name is also asked for unchanged.
    if (name.empty() || kxIsValidIdentifier(name)) return getSymbolTable()->contains(name, reactions);
    return getSymbolTable()->contains(bracketNameIfNotValidIdentifier(name), reactions);
}

void Model::setReactions(std::vector<Reaction*> reactions) {
    // A name made up here must not displace one that a later reaction brings along.
    std::unordered_set<std::u16string> given;
    const auto freeName = [&](const std::u16string& wanted) {
        // The set is filled on first need, so a list without missing or clashing names never pays
        // for it. Names made up later are not added to it, but are found through the symbol table,
        // because each reaction is connected before the next is looked at.
        if (given.empty()) {
            for (const Reaction* reaction : reactions) given.insert(reaction->getName());
        }
        // A made-up name must be free in three places: among the names in the list, among the
        // model's reactions and among its observables.
        return STDStringHelpers::getValidName(wanted, [&](const std::u16string& name) {
            return !given.contains(name) && !isReactionNameInUse(name) &&
                   !getSymbolTable()->contains(bracketNameIfNotValidIdentifier(name),
                                               SymbolTable::NamespaceId::Observables);
        });
    };

    if (const auto& table = getSymbolTable()) table->reserve(SymbolTable::NamespaceId::Reactions, reactions.size());
    std::size_t position = 0;
    for (Reaction* reaction : reactions) {
        // Raises for a reaction that already has a parent, before anything about that reaction is
        // changed.
        errorUnlessFree(*reaction, !reaction->getParent());
        // Counts every reaction, named or not, so the number in a made-up name is the place in the
        // list, starting at 1. If only the third reaction lacks a name, it becomes
        // UnnamedReaction_3, provided that this name is free.
        ++position;
        // Most names are free, and are not copied to be kept.
        if (reaction->getName().empty()) {
            reaction->setNameInternal(freeName(u"UnnamedReaction_" + fl::i18n::to_ustring(std::to_string(position))));
        } else if (isReactionNameInUse(reaction->getName())) {
            // The old name is copied before the renaming, because the warning has to give both the
            // old and the new one.
            const std::u16string name = reaction->getName();
            reaction->setNameInternal(freeName(name));
            kxWarningMsgId("Velorin:DuplicateReactionNameRename",
                           bmodel::ZB_DUPLICATE_REACTION_NAME_RENAME(name, reaction->getName()));
        }
        reaction->setParent(this);
        reactions_.append(reaction);
        // This has to stay inside the loop, since the next reaction's name is checked against the
        // table. Of two reactions called r, the first keeps its name and the second is renamed
        // with a warning.
        reaction->connectReactionToSymbolTable(getSymbolTable());
    }
}

}  // namespace qelcos
