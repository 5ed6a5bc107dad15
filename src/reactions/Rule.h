#pragma once

#include <tuple>

#include "core/ExpressionBasedComponent.h"
#include "reactions/RuleType.h"

namespace qelcos {

/// One relation between quantities: a plain formula while it is algebraic, else an assignment.
class Rule final : public ExpressionBasedComponent {
public:
    /// The names on the left and on the right, then the two texts. A plain formula is all left side.
    using Sides = std::tuple<Expression::TokenSet, Expression::TokenSet, std::u16string, std::u16string>;

    Rule();

    /// An initial assignment when the text has an assignment sign, else algebraic. A blank text raises.
    explicit Rule(std::u16string text);

    const char* getType() const override { return "rule"; }
    const char* getTypeInternal() const override;
    bcomptype getEnumType() const override { return bcomptype::Rule; }
    void handleDelete() override;
    void cleanupOnRemoveFromTree() override { detachListeners(); }

    void initializeOnCopy(Model& model);

    /// A text that does not parse is stored; `verifyRuleSyntax` reports it.
    const std::u16string& getRule() const { return expression_->getExpressionString(); }
    void setRule(std::u16string text);
    prop_defs::RuleType getRuleType() const { return type_; }
    void setRuleType(prop_defs::RuleType type);

    /// Reports every problem through `qelStackedError`.
    void verifyRuleSyntax() const;

    /// These leave out the names of host functions; the second, but for those in `keep`.
    Sides parseRule() const { return parseExpression(*expression_, false); }
    static Sides parseExpressionString(std::u16string text, Expression::TokenSet keep);
    static Sides parseExpression(const Expression& expression, bool includeHostFunctions);

    /// Adds the names that the rule reads: for an assignment, those of the right side.
    void getRuleTokens(Expression::TokenSet& tokens) const;
    bool isComponentUsedInRule(const ModelComponent* component) const {
        return expression_->isComponentUsed(component);
    }

    using ExpressionBasedComponent::getExpressions;
    Expressions getExpressions() override { return {expression_.get()}; }
    bool allowConstantLHS() const override { return type_ == prop_defs::RuleType::InitialAssignment; }
    bool isValidExtraConditions() const override;

    void recordUsages(PropertyUsageMap& usages, const ModelComponent& used) const override;
    void updateAllExpressionsForNewlyResolvedSymbols(const ModelComponent& component) override;
    void updateAllExpressionsForComponentRemoved(const ModelComponent& component) override;
    void updateAllExpressionsForComponentNameChange(const ModelComponent& component, const std::u16string& oldName,
                                                    const std::u16string& oldQualifiedName) override;
    void updateAllExpressionsForParentComponentRename(const ModelComponent& parent, const ModelComponent& child,
                                                      const std::u16string& newParentName,
                                                      const std::u16string& oldQualifiedName,
                                                      const std::u16string& newQualifiedName) override;
    void updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName) override;

private:
    void setRuleHelper(const std::u16string& text);
    void recordDefinition();
    void verifyAlgebraic(const std::u16string& label) const;
    void verifyAssignment(const std::u16string& label) const;

    prop_defs::RuleType type_ = prop_defs::RuleType::Algebraic;
    std::unique_ptr<Expression> expression_;
};

}  // namespace qelcos
