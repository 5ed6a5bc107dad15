#include "core/Expression.h"

#include "core/AssignmentExpression.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

std::unique_ptr<Expression> Expression::createExpression(const std::u16string& text) {
    std::u16string left, right;
    if (STDStringHelpers::splitExpressionOnEqual(text, left, right))
        return std::make_unique<AssignmentExpression>(text);
    return std::make_unique<MathExpression>(text);
}

Expression::Resolution Expression::getSymbolResolutionStatus(const std::u16string& token,
                                                             const ModelComponent* component) {
    if (component) return Resolution::Resolved;
    if (isKestroReservedToken(token)) return Resolution::Reserved;
    return KParseTreeUstr::isStrTessalFcn(token) ? Resolution::HostFunction : Resolution::Unresolved;
}

void Expression::fillSetWithTokens(TokenSet& tokens, bool includeHostFunctions) const {
    forEachToken([&](const std::u16string& token, const ModelComponent* component) {
        if (includeHostFunctions || getSymbolResolutionStatus(token, component) != Resolution::HostFunction) {
            tokens.insert(token);
        }
    });
}

void Expression::fillUnresolvedTokens(TokenSet& tokens) const {
    forEachToken([&](const std::u16string& token, const ModelComponent* component) {
        if (getSymbolResolutionStatus(token, component) == Resolution::Unresolved) tokens.insert(token);
    });
}

void Expression::fillSymbolComponentMap(ComponentMap& components) const {
    forEachToken(
        [&](const std::u16string& token, ModelComponent* component) { components.try_emplace(token, component); });
}

bool Expression::isComponentUsed(const ModelComponent* component) const {
    bool used = false;
    forEachToken([&](const std::u16string&, const ModelComponent* resolved) { used |= resolved == component; });
    return used && component;
}

}  // namespace qelcos
