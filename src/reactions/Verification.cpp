/*
 * Shared helpers that pull tokens and components out of an expression and report problems against
 * the component that holds it.
 */
#include "reactions/Verification.h"

#include "core/Messages.h"
#include "core/ModelComponent.h"

namespace qelcos {

void reportProblem(const ModelComponent& holder, std::string identifier, const resource_core::BaseMsgID& message) {
    qelStackedError(qel::StackedMessageSource::Expression, &holder, message, std::move(identifier));
}

// Tokens are gathered into a set first, so one that occurs twice in the expression gives one
// problem, and an expression without unresolved tokens reports nothing.
void errorForUnresolvedToks(const ModelComponent& holder, const Expression& expression, const std::string& identifier) {
    Expression::TokenSet unresolved;
    expression.fillUnresolvedTokens(unresolved);
    for (const auto& token : unresolved) {
        reportProblem(holder, identifier, bmodel::ZB_UNRESOLVED_OBJECT(token, makeErrWarnPhrase(holder)));
    }
}

std::u16string joinNames(const Expression::TokenSet& names) {
    std::u16string joined;
    // The separator goes before each name but the first, so an empty set gives an empty string.
    for (const auto& name : names) joined += joined.empty() ? name : u", " + name;
    return joined;
}

Expression::TokenSet tokensOf(const Expression& expression, bool includeHostFunctions) {
    Expression::TokenSet tokens;
    expression.fillSetWithTokens(tokens, includeHostFunctions);
    return tokens;
}

Expression::ComponentMap componentsOf(const Expression& expression) {
    Expression::ComponentMap components;
    expression.fillSymbolComponentMap(components);
    return components;
}

}  // namespace qelcos
