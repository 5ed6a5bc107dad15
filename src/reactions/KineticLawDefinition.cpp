/*
 * Reads and checks the expression of a law's definition. Each query parses the text anew and takes
 * from the tree what it needs: the names, the called functions, or the text with other names put
 * in. The tree is not kept; just a positive answer of the consistency check is remembered, in
 * `verified`. The static functions derive a kind from a name and check lists of variables before a
 * definition is relied on.
 */
#include "reactions/KineticLawDefinition.h"

#include <algorithm>

#include "host/KParseTreeUstr.h"
#include "host/Text.h"
#include "reactions/ReactionMessages.h"

namespace qelcos {
namespace {

/// Without a root when the expression is empty or, with a warning, does not parse.
KParseTreeUstr parse(const std::u16string& expression) {
    KParseTreeUstr tree;
    if (!expression.empty() && !tree.tryInit(expression)) {
        kxWarningMsgId("Velorin:UnableToParseAKL", bmodel::ZB_AKL_UNABLE_TO_PARSE(expression));
    }
    return tree;
}

}  // namespace

std::set<std::u16string> KineticLawDefinition::getParsedExpression() const {
    const auto isVariable = [&](const std::u16string& token) {
        return std::ranges::count(parameterVariables, token) > 0 || std::ranges::count(speciesVariables, token) > 0;
    };
    std::vector<std::u16string> tokens;
    if (const KParseTreeUstr tree = parse(expression); tree.hasRoot()) tree.parseJXExpression(tokens, isVariable);
    // The set folds repeated names into one, which the count in `isConsistent` depends on.
    return {tokens.begin(), tokens.end()};
}

std::vector<std::u16string> KineticLawDefinition::getCalledFunctions() const {
    const auto isVariable = [&](const std::u16string& token) {
        return std::ranges::count(parameterVariables, token) > 0 || std::ranges::count(speciesVariables, token) > 0;
    };
    std::vector<std::u16string> tokens;
    KParseTreeUstr tree;
    // A law that does not parse has warned where it was set.
    if (!expression.empty() && tree.tryInit(expression)) tree.parseJXExpression(tokens);
    // After a failed parse the list is still empty, so the tree is not asked about any token.
    std::erase_if(tokens, [&](const std::u16string& token) { return isVariable(token) || !tree.callsFunction(token); });
    return tokens;
}

std::u16string KineticLawDefinition::substitute(const std::map<std::u16string, std::u16string>& names) const {
    const KParseTreeUstr tree = parse(expression);
    return tree.hasRoot() ? tree.traverseSubstitute(names) : std::u16string();
}

// For `Vm*S/(Km+S)` with the parameter variables Vm and Km and the species variable S, the
// distinct names number 3, and 2 + 1 = 3. The other kinds pass without being parsed, and so does a
// definition that has passed before.
bool KineticLawDefinition::isConsistent() {
    verified = verified || kind != KineticLawKind::General ||
               getParsedExpression().size() == parameterVariables.size() + speciesVariables.size();
    return verified;
}

void KineticLawDefinition::verify() {
    if (!isConsistent()) qelError("Velorin:InconsistentAKL", bmodel::ZB_AKL_INCONSISTENT_SETUP(name));
}

// The order of the variables counts, since a law matches its names to them by position. The kind
// is left out because it follows from the name.
bool KineticLawDefinition::hasSameContent(const KineticLawDefinition& other) const {
    return name == other.name && expression == other.expression && parameterVariables == other.parameterVariables &&
           speciesVariables == other.speciesVariables;
}

KineticLawKind KineticLawDefinition::kindOf(const std::u16string& name) {
    // The comparison is exact, so a spelling such as `massaction` counts as a general law.
    if (name == u"MassAction") return KineticLawKind::MassAction;
    return name == u"Unknown" ? KineticLawKind::Unknown : KineticLawKind::General;
}

void KineticLawDefinition::checkParameterVariables(const std::vector<std::u16string>& variables) {
    for (const auto& variable : variables) {
        if (!variable.empty() && !kxIsValidIdentifier(variable)) {
            qelError("Velorin:InvalidParameterNames", bmodel::ZB_AKL_INVALID_PARAMETERS(variable));
        }
    }
}

void KineticLawDefinition::checkSpeciesVariables(const std::vector<std::u16string>& variables) {
    for (const auto& variable : variables) {
        // An empty entry must not get through: in the saved form of a definition, the first empty
        // text after the expression ends the species variables.
        if (!kxIsValidIdentifier(variable)) {
            qelError("Velorin:InvalidSpeciesNames", bmodel::ZB_AKL_INVALID_SPECIES(variable));
        }
    }
}

}  // namespace qelcos
