// Adding and removing single reactants and products.
#include "core/Edit.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Species.h"
#include "reactions/Reaction.h"
#include "reactions/ReactionManipulator.h"
#include "reactions/ReactionMessages.h"

namespace qelcos {
namespace {

using enum ReactionSide;

// Every name is parsed before the caller looks up or creates the first species, so if parsing one
// raises, nothing has been added yet for the names ahead of it.
std::vector<ReactionToken> parseNames(const Reaction::Names& names) {
    std::vector<ReactionToken> tokens;
    for (const auto& name : names) tokens.push_back(ReactionManipulator::parseSpeciesName(name));
    return tokens;
}

// The lookup goes by the canonical name of the token, not by the text as typed. A null result is
// an ordinary answer: `provideSpecies` then creates the species, and `findRemovals` passes the
// null on so that `removeTerms` can warn.
Species* findSpecies(const Model& model, const ReactionToken& token) {
    return static_cast<Species*>(model.getSymbolTable()->findSpecies(getCanonicalName(token)).component);
}

// The result has one species per name in the same order, repeats included, because `addTerms`
// pairs it with the coefficients by index.
std::vector<Species*> provideSpecies(Model& model, const Reaction::Names& names) {
    const bool hasSeveralTopLevel = model.getCompartments().size() > 1;
    std::vector<Species*> species;
    for (const ReactionToken& token : parseNames(names)) {
        const bool isPlain = token.compartment.empty();
        // This comes before the lookup, so with two or more compartments a plain name goes to the
        // error even if a species of that name exists.
        if (isPlain && hasSeveralTopLevel) ReactionManipulator::errorCompartmentNeeded(token.name);
        Species* found = findSpecies(model, token);
        // The lookup is repeated for each token, so a species created for an earlier name can be
        // found again for a later one instead of being created twice.
        if (!found) found = isPlain ? model.addSpeciesName(token.name) : ReactionManipulator(model).findOrCreate(token);
        species.push_back(found);
    }
    return species;
}

// The vector is a copy that is overwritten in place: the caller of `addTerms` gets back what
// `findOrCopy` returned, which need not be the object passed in.
std::vector<Species*> provideSpecies(Model& model, std::vector<Species*> species) {
    // All species are checked in a loop of their own, so one that fails stops the call before
    // `findOrCopy` has run for any other.
    for (const Species* each : species) each->errorIfObjectNotInModel();
    for (Species*& each : species) each = ReactionManipulator(model).findOrCopy(*each);
    return species;
}

/// A species to remove, which may be null, and what the user called it.
using Removals = std::vector<std::pair<const Species*, std::u16string>>;

Removals findRemovals(const Model& model, const Reaction::Names& names) {
    Removals removals;
    for (const auto& name : names) {
        removals.emplace_back(findSpecies(model, ReactionManipulator::parseSpeciesName(name)), name);
    }
    return removals;
}

// The model is not needed here. The parameter keeps both overloads callable in the same way from
// `removeTerms`.
Removals findRemovals(const Model& /*model*/, const std::vector<Species*>& species) {
    Removals removals;
    for (const Species* each : species) removals.emplace_back(each, each->getName());
    return removals;
}

}  // namespace

// `Given` is a list of names or of species, and picks the overload of `provideSpecies`. All checks
// come before the transaction, so a refused call changes nothing. With species a and b and
// coefficients 1 and 2, a gets 1 and b gets 2.
template <class Given>
std::vector<Species*> Reaction::addTerms(ReactionSide side, const Given& given, const Coefficients& coefficients) {
    // This keeps `coefficients[i]` in range below: two species with one coefficient raise here.
    if (coefficients.size() != given.size()) {
        qelError(side == Reactants ? "Velorin:ADDREACTANT_SIZEMISMATCH" : "Velorin:ADDPRODUCT_SIZEMISMATCH",
                 bmodel::ZB_ADDREACTANT_SIZEMISMATCH(getReactionString()));
    }
    if (!isValidStoichiometry(coefficients)) {
        qelError(side == Reactants ? "Velorin:ADDREACTANT_INVALIDSTOICH" : "Velorin:ADDPRODUCT_INVALIDSTOICH",
                 bmodel::ZB_ADDREACTANT_INVALIDSTOICH(getReactionString()));
    }
    errorIfObjectNotInModel();

    // Opened before `provideSpecies`, so that species created on the way belong to the same edit
    // as the new equation.
    auto edit = openTransaction(*this);
    std::vector<Species*> species = provideSpecies(*getModel(), given);
    // Terms are added to a copy, and `storeEquation` receives the finished equation once, however
    // many species are added.
    ReactionExpression equation = equation_;
    for (std::size_t i = 0; i < species.size(); ++i) equation.addTerm(side, *species[i], coefficients[i]);
    storeEquation(std::move(equation), u"Set reaction string", false);
    edit->commit();
    return species;
}

// An entry that is null or has no term on this side gives a warning, and the remaining entries are
// still removed. Because only a local copy changes in the loop, each warning quotes the reaction
// as it was before the call.
template <class Given>
void Reaction::removeTerms(ReactionSide side, const Given& given) {
    errorIfObjectNotInModel();
    ReactionExpression equation = equation_;
    for (const auto& [species, name] : findRemovals(*getModel(), given)) {
        if (species && equation.removeTerms(side, species)) continue;
        const std::u16string& text = getReactionString();
        if (side == Reactants) {
            kxWarningMsgId("Velorin:RMREACTANT_INVALIDSPECIES", bmodel::ZB_RMREACTANT_INVALIDSPECIES(name, text));
        } else {
            kxWarningMsgId("Velorin:RMPRODUCT_INVALIDSPECIES", bmodel::ZB_RMPRODUCT_INVALIDSPECIES(name, text));
        }
    }
    auto edit = openTransaction(*this);
    storeEquation(std::move(equation), u"Set reaction string", false);
    edit->commit();
}

// One coefficient of 1.0 is made for each name, so the size check in `addTerms` cannot fail on
// this path.
std::vector<Species*> Reaction::addReactantByName(Names names) {
    return addTerms(Reactants, names, Coefficients(names.size(), 1.0));
}

std::vector<Species*> Reaction::addReactantByObject(std::vector<Species*> species) {
    return addTerms(Reactants, species, Coefficients(species.size(), 1.0));
}

std::vector<Species*> Reaction::addReactantByNameWithStoichiometry(Names names, Coefficients coefficients) {
    return addTerms(Reactants, names, coefficients);
}

std::vector<Species*> Reaction::addReactantByObjectWithStoichiometry(std::vector<Species*> species,
                                                                     Coefficients coefficients) {
    return addTerms(Reactants, species, coefficients);
}

std::vector<Species*> Reaction::addProductByName(Names names) {
    return addTerms(Products, names, Coefficients(names.size(), 1.0));
}

std::vector<Species*> Reaction::addProductByObject(std::vector<Species*> species) {
    return addTerms(Products, species, Coefficients(species.size(), 1.0));
}

std::vector<Species*> Reaction::addProductByNameWithStoichiometry(Names names, Coefficients coefficients) {
    return addTerms(Products, names, coefficients);
}

std::vector<Species*> Reaction::addProductByObjectWithStoichiometry(std::vector<Species*> species,
                                                                    Coefficients coefficients) {
    return addTerms(Products, species, coefficients);
}

void Reaction::removeReactantByName(Names names) { removeTerms(Reactants, names); }

void Reaction::removeReactantByObject(std::vector<Species*> species) { removeTerms(Reactants, species); }

void Reaction::removeProductByName(Names names) { removeTerms(Products, names); }

void Reaction::removeProductByObject(std::vector<Species*> species) { removeTerms(Products, species); }

}  // namespace qelcos
