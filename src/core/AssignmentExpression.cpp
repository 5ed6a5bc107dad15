/*
 * Splits a text at its equal sign into two `MathExpression` sides and answers for the whole by
 * asking them. The joined text is cached, so an edit that alters a side's text must end with
 * `updateExpressionString`. A component set for a token goes to each side that contains it, so the
 * two sides agree on what a shared name means.
 */
#include "core/AssignmentExpression.h"

#include "core/QuantityComponent.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

AssignmentExpression::AssignmentExpression(const std::u16string& text) {
    std::u16string left, right;
    hasSign_ = STDStringHelpers::splitExpressionOnEqual(text, left, right).has_value();
    left_.reset(std::move(left));
    right_.reset(std::move(right));
    updateExpressionString();
}

AssignmentExpression::LhsStatus AssignmentExpression::validateLHSAssignmentVariable(bool allowConstant) const {
    ComponentMap targets;
    left_.fillSymbolComponentMap(targets);
    if (targets.empty()) return LhsStatus::Invalid;

    // An unresolved name has a null target: it passes the constant test below and ends as
    // `Invalid` in the last line.
    const ModelComponent* target = targets.begin()->second;
    const auto* quantity = dynamic_cast<const QuantityComponent*>(target);
    if (quantity && quantity->getConstantValue() && !allowConstant) return LhsStatus::Constant;
    return target && left_.getParseTree().isIdentifier() ? LhsStatus::Valid : LhsStatus::Invalid;
}

bool AssignmentExpression::isSyntacticallyValid() const {
    return left_.isSyntacticallyValid() && right_.isSyntacticallyValid() && left_.getParseTree().isIdentifier();
}

void AssignmentExpression::forEachToken(const TokenVisitor& visit) const {
    left_.forEachToken(visit);
    right_.forEachToken(visit);
}

bool AssignmentExpression::containsToken(const std::u16string& token) const {
    return left_.containsToken(token) || right_.containsToken(token);
}

ModelComponent* AssignmentExpression::getResolvedComponent(const std::u16string& token) const {
    // A token on both sides is answered from the left, and one on neither side is put to the
    // right.
    return (left_.containsToken(token) ? left_ : right_).getResolvedComponent(token);
}

void AssignmentExpression::setResolvedComponent(const std::u16string& token, ModelComponent* component) {
    for (MathExpression* side : {&left_, &right_}) {
        if (side->containsToken(token)) side->setResolvedComponent(token, component);
    }
}

void AssignmentExpression::substitute(const Substitutions& oldToNew) {
    clearCollisionTokens();
    left_.substitute(oldToNew);
    right_.substitute(oldToNew);
    updateExpressionString();
}

void AssignmentExpression::updateExpressionString() {
    // With the sign, sides `a` and `b*2` give `a = b*2`; without it the two texts are joined with
    // nothing between.
    text_ = left_.getExpressionString() + (hasSign_ ? u" = " : u"") + right_.getExpressionString();
}

}  // namespace qelcos
