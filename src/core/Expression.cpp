/*
 * Holds what plain expressions and assignments share: the choice between the two, the collision
 * tokens, and queries about tokens. The queries are built on the virtual `forEachToken`, so a
 * subclass that visits its tokens gets them all. How a token counts is decided in one place,
 * `getSymbolResolutionStatus`.
 */
#include "core/Expression.h"

#include "core/AssignmentExpression.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

std::unique_ptr<Expression> Expression::createExpression(const std::u16string& text) {
    std::u16string left, right;
    // The split serves as a test here; `AssignmentExpression` splits the text again for itself.
    if (STDStringHelpers::splitExpressionOnEqual(text, left, right))
        return std::make_unique<AssignmentExpression>(text);
    return std::make_unique<MathExpression>(text);
}

Expression::Expression(const Expression& other)
    : collisions_(other.collisions_ ? std::make_unique<TokenSet>(*other.collisions_) : nullptr) {}

Expression& Expression::operator=(const Expression& other) {
    // The set is copied, not shared, so later changes to one expression's collisions do not reach
    // the other.
    if (this != &other) collisions_ = other.collisions_ ? std::make_unique<TokenSet>(*other.collisions_) : nullptr;
    return *this;
}

const Expression::TokenSet& Expression::getCollisionTokens() const {
    static const TokenSet none;
    return collisions_ ? *collisions_ : none;
}

void Expression::addCollisionToken(const std::u16string& token) {
    if (!collisions_) collisions_ = std::make_unique<TokenSet>();
    collisions_->insert(token);
}

void Expression::removeCollisionToken(const std::u16string& token) {
    if (!collisions_) return;
    collisions_->erase(token);
    // Back to null, which stands for no collisions and saves the set in expressions without any.
    if (collisions_->empty()) collisions_.reset();
}

Expression::Resolution Expression::getSymbolResolutionStatus(const std::u16string& token,
                                                             const ModelComponent* component) {
    // The order decides: a component named like a function wins, so a token `exp` that resolves to
    // one counts as `Resolved`, not `HostFunction`.
    if (component) return Resolution::Resolved;
    if (isKestroReservedToken(token)) return Resolution::Reserved;
    return KParseTreeUstr::isStrTessalFcn(token) ? Resolution::HostFunction : Resolution::Unresolved;
}

void Expression::resolveEachToken(const TokenResolver& resolve) {
    forEachToken([&](const std::u16string& token, ModelComponent* former) {
        // In `x = x + 1` the first visit sets both sides, so `resolve` is asked about `x` again
        // with the new component as `former`.
        if (ModelComponent* component = resolve(token, former); component != former) {
            setResolvedComponent(token, component);
        }
    });
}

void Expression::fillSetWithTokens(TokenSet& tokens, bool includeHostFunctions) const {
    forEachToken([&](const std::u16string& token, const ModelComponent* component) {
        if (includeHostFunctions || getSymbolResolutionStatus(token, component) != Resolution::HostFunction) {
            tokens.insert(token);
        }
    });
}

void Expression::fillUnresolvedTokens(TokenSet& tokens) const {
    forEachUnresolvedToken([&](const std::u16string& token) { tokens.insert(token); });
}

void Expression::forEachUnresolvedToken(const FunctionRef<void(const std::u16string&)>& visit) const {
    forEachToken([&](const std::u16string& token, const ModelComponent* component) {
        if (getSymbolResolutionStatus(token, component) == Resolution::Unresolved) visit(token);
    });
}

void Expression::fillSymbolComponentMap(ComponentMap& components) const {
    // `try_emplace` keeps the first entry, so a token seen twice keeps the component of its first
    // visit.
    forEachToken(
        [&](const std::u16string& token, ModelComponent* component) { components.try_emplace(token, component); });
}

bool Expression::isComponentUsed(const ModelComponent* component) const {
    bool used = false;
    forEachToken([&](const std::u16string&, const ModelComponent* resolved) { used |= resolved == component; });
    // Unresolved tokens carry null and would match a null `component`; the second test makes that
    // answer false.
    return used && component;
}

}  // namespace qelcos
