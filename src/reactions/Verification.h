#pragma once

#include "core/Expression.h"
#include "host/Errors.h"

/// What the verifications of reactions, rules, events and observables share.
namespace qelcos {

/// Records a problem of `holder` for the verification under way.
void reportProblem(const ModelComponent& holder, std::string identifier, const resource_core::BaseMsgID& message);

/// Reports each token of the expression that means nothing, in sorted order.
void errorForUnresolvedToks(const ModelComponent& holder, const Expression& expression, const std::string& identifier);

/// "a, b, c".
std::u16string joinNames(const Expression::TokenSet& names);

/// The expression's tokens, without the names of host functions by default.
Expression::TokenSet tokensOf(const Expression& expression, bool includeHostFunctions = false);
Expression::ComponentMap componentsOf(const Expression& expression);

}  // namespace qelcos
