// Writing the reaction's rate from a law, and verifying the law.
#include <algorithm>

#include "host/Text.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "reactions/ReactionMessages.h"

namespace qelcos {
namespace {

bool isUnsetParameter(const std::u16string& name) { return getCanonicalParameterName(name).empty(); }

bool isUnsetSpecies(const std::u16string& name) { return getCanonicalSpeciesName(name).empty(); }

// For the constant kf and the terms A with stoichiometry 1 and B with 2, this gives `kf*A*B^`
// followed by the formatted 2. A side without species leaves the constant alone, which is a rate
// of order zero.
std::u16string massActionTerm(const std::u16string& rateConstant, const ReactionExpression::Terms& side) {
    std::u16string text = getCanonicalParameterName(rateConstant);
    for (const ReactionTerm& term : side) {
        if (!term.species) continue;
        text += u'*' + term.species->getPartiallyQualifiedName();
        if (!utEqualWithinEps(term.stoichiometry, 1.0)) text += u'^' + formatExponent(term.stoichiometry);
    }
    return text;
}

}  // namespace

// Just the shown parameter names are tested, so an irreversible mass-action reaction does not wait
// for a reverse constant. Mass action stores no species names, and the last test then passes over
// an empty list.
bool KineticLaw::verifyForReactionRate() const {
    return binding_.definition->isConsistent() && std::ranges::none_of(shownParameterNames(), isUnsetParameter) &&
           std::ranges::none_of(binding_.speciesNames, isUnsetSpecies);
}

std::u16string KineticLaw::getRateExpression() const {
    if (!isMassActionKineticLaw()) return getGenericRateExpression();
    const auto [forward, reverse] = getMassActionRateExpressionTerms();
    // A reversible A <-> B with the constants kf and kr reads `kf*A - kr*B`; without a reverse
    // term, no minus sign is written.
    return reverse.empty() ? forward : forward + u" - " + reverse;
}

std::tuple<std::u16string, std::u16string> KineticLaw::getMassActionRateExpressionTerms() const {
    const auto constants = shownParameterNames();
    // Two empty terms mean that the rate cannot be written yet. This raises nothing, unlike
    // `verify`, so it can be called while the law is still being filled in.
    if (!getReaction() || constants.empty() || !verifyForReactionRate()) return {};
    const ReactionExpression& equation = getReaction()->getReactionExpression();
    const bool hasReverse = equation.getReversible() && constants.size() > 1;
    return {massActionTerm(constants[0], equation.getReactants()),
            hasReverse ? massActionTerm(constants[1], equation.getProducts()) : std::u16string()};
}

std::u16string KineticLaw::getGenericRateExpression() const {
    const auto& [definition, parameters, species] = binding_;
    // The loops below pair names with variables by index, so both lists must fit the definition
    // before any entry is read.
    if (!verifyForReactionRate() || parameters.size() != definition->parameterVariables.size() ||
        species.size() != definition->speciesVariables.size()) {
        return {};
    }
    std::map<std::u16string, std::u16string> names;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        names.emplace(definition->parameterVariables[i], getCanonicalParameterName(parameters[i]));
    }
    for (std::size_t i = 0; i < species.size(); ++i) {
        names.emplace(definition->speciesVariables[i], getCanonicalSpeciesName(species[i]));
    }
    // With Vm, Km and S standing for V1, K1 and A, the law `Vm*S/(Km+S)` becomes `V1*A/(K1+A)`.
    return definition->substitute(names);
}

// The definition is checked first, since the later steps match names against its variables. Mass
// action skips the species because they are taken from the reaction's equation.
void KineticLaw::verify() const {
    binding_.definition->verify();
    if (isUnknownKineticLaw()) return;
    verifyParameters();
    if (!isMassActionKineticLaw()) verifySpecies();
}

std::u16string KineticLaw::reactionPhrase() const {
    return getReaction() ? makeErrWarnPhrase(*getReaction()) : u"no reaction";
}

void KineticLaw::verifyParameters() const {
    const Names variables = getAKLParameterVariableNames();
    const auto names = shownParameterNames();
    // A mass-action law outside any reaction stops here: it has one label, for the forward
    // constant, but shows both of its stored names.
    if (names.size() != variables.size()) {
        qelError("Velorin:InvalidNumberOfParametersForKineticLaw",
                 bmodel::ZB_KL_PARAMETERS_INVALID_NUMBER(reactionPhrase()));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The unset case has to be told apart before the lookup, which answers null for an empty
        // name as well as for one that means nothing.
        if (isUnsetParameter(names[i])) {
            qelError("Velorin:EmptyKineticLawParameter", bmodel::ZB_EMPTY_KL_PARAMETER(reactionPhrase(), variables[i]));
        }
        if (!findParameterObjectAt(i)) {
            qelError("Velorin:KineticLawParameterNotFound",
                     bmodel::ZB_KL_PARAMETER_NOT_FOUND(names[i], reactionPhrase()));
        }
    }
}

void KineticLaw::verifySpecies() const {
    const Names& variables = getDefinition().speciesVariables;
    const Names& names = binding_.speciesNames;
    if (names.size() != variables.size()) {
        qelError("Velorin:InvalidNumberOfSpeciesForKineticLaw", bmodel::ZB_KL_SPECIES_INVALID_NUMBER(reactionPhrase()));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (isUnsetSpecies(names[i])) {
            qelError("Velorin:EmptyKineticLawSpecies", bmodel::ZB_EMPTY_KL_SPECIES(reactionPhrase(), variables[i]));
        }
        // The lookup also gives null for a name that resolves to something other than a species,
        // so that case is reported as not found too.
        if (!findSpeciesObjectAt(i)) {
            qelError("Velorin:KineticLawSpeciesNotFound", bmodel::ZB_KL_SPECIES_NOT_FOUND(names[i], reactionPhrase()));
        }
    }
}

}  // namespace qelcos
