#pragma once

#include <boost/container/small_vector.hpp>
#include <set>
#include <string>
#include <vector>

namespace qelcos {
class ExpressionBasedComponent;
}

namespace qelcos::EventDispatcher {

/// What is right and what is wrong with one expression. It shows the expression's own text, tokens and collisions,
/// so it lasts only while the expression stays as it is.
struct ExpressionStatusRecord {
    const std::u16string* expression = nullptr;
    bool canParse = true;
    bool isValidLHS = true;
    bool hasConstantLHSError = false;
    /// In ascending order, each once. Nearly every expression has none, and then the list costs nothing.
    std::vector<const std::u16string*> unresolvedTokens;
    const std::set<std::u16string>* shadowedTokens = nullptr;

    bool isFullyValid() const { return canParse && isValidLHS && unresolvedTokens.empty() && shadowedTokens->empty(); }
};

/// A status for each expression of a component, which has a few: they need no allocation.
using ExpressionStatuses = boost::container::small_vector<ExpressionStatusRecord, 3>;

/// One record for each expression, in the component's order.
ExpressionStatuses getExpressionStatus(const ExpressionBasedComponent& component);

}  // namespace qelcos::EventDispatcher
