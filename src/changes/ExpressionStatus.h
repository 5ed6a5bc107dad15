#pragma once

#include <set>
#include <string>
#include <vector>

namespace qelcos {
class ExpressionBasedComponent;
}

namespace qelcos::EventDispatcher {

/// What is right and what is wrong with one expression.
struct ExpressionStatusRecord {
    std::u16string expression;
    bool canParse = true;
    bool isValidLHS = true;
    bool hasConstantLHSError = false;
    std::set<std::u16string> unresolvedTokens;
    std::set<std::u16string> shadowedTokens;

    bool isFullyValid() const { return canParse && isValidLHS && unresolvedTokens.empty() && shadowedTokens.empty(); }
};

/// One record for each expression, in the component's order.
std::vector<ExpressionStatusRecord> getExpressionStatus(const ExpressionBasedComponent& component);

}  // namespace qelcos::EventDispatcher
