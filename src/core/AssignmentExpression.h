#pragma once

#include "core/MathExpression.h"

namespace qelcos {

/// `left = right`. The text is rebuilt from the two sides, with one blank on either side of the sign.
class AssignmentExpression final : public Expression {
public:
    enum class LhsStatus { Valid, Constant, Invalid };

    AssignmentExpression() = default;
    explicit AssignmentExpression(const std::u16string& text);

    /// Ask a side for its text, parse tree, tokens or components.
    const MathExpression& getLHS() const { return left_; }
    const MathExpression& getRHS() const { return right_; }

    /// Whether the left side is one resolved name that may be assigned.
    LhsStatus validateLHSAssignmentVariable(bool allowConstant) const;

    const std::u16string& getExpressionString() const override { return text_; }

    /// Both sides parse, and the left is a single name.
    bool isSyntacticallyValid() const override;
    TokenSet getSubsrefedComponentNames() const override { return right_.getSubsrefedComponentNames(); }

    /// The left side's, then the right side's.
    void forEachToken(const TokenVisitor& visit) const override;
    bool containsToken(const std::u16string& token) const override;
    bool callsFunction(const std::u16string& function) const override {
        return left_.callsFunction(function) || right_.callsFunction(function);
    }
    ModelComponent* getResolvedComponent(const std::u16string& token) const override;
    void setResolvedComponent(const std::u16string& token, ModelComponent* component) override;
    void substitute(const Substitutions& oldToNew) override;

private:
    void updateExpressionString();

    std::u16string text_;
    MathExpression left_;
    MathExpression right_;
    bool hasSign_ = false;
};

}  // namespace qelcos
