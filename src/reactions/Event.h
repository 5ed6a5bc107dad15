#pragma once

#include <tuple>

#include "core/AssignmentExpression.h"
#include "core/ExpressionBasedComponent.h"

namespace qelcos {

/// A trigger condition, and the assignments (event functions) that are made when it fires.
class Event final : public ExpressionBasedComponent {
public:
    /// One entry for each event function: the names on its left and on its right, then the two texts.
    using Sides = std::tuple<std::vector<Expression::TokenSet>, std::vector<Expression::TokenSet>,
                             std::vector<std::u16string>, std::vector<std::u16string>>;

    const char* getType() const override { return "event"; }
    bcomptype getEnumType() const override { return bcomptype::Event; }
    void handleDelete() override;
    void cleanupOnRemoveFromTree() override { detachListeners(); }

    void initializeOnCopy(Model& model);

    /// A blank text raises. One that does not parse is stored; the verification reports it.
    const std::u16string& getTrigger() const { return trigger_.getExpressionString(); }
    void setTrigger(std::u16string text);
    std::vector<std::u16string> getTransitionFunctions() const;
    void setTransitionFunctions(std::vector<std::u16string> texts);

    double getTriggerDelay() const { return triggerDelay_; }
    void setTriggerDelay(double delay) { triggerDelay_ = delay; }
    const std::u16string& getTriggerDelayUnits() const { return triggerDelayUnits_; }
    void setTriggerDelayUnits(std::u16string units) { triggerDelayUnits_ = std::move(units); }

    /// What a compiler reads. Token sets leave out the names of host functions.
    Expression::TokenSet getTriggerTokens() const;
    Expression::ComponentMap getTriggerToken2BMCMap() const;
    const KParseTreeUstr& getTriggerParseTree() const { return trigger_.getParseTree(); }
    bool getIsTriggerTimeDependent() const { return trigger_.containsToken(u"time"); }
    std::size_t getNumTransitionFunctions() const { return functions_.size(); }
    const std::u16string& getTransitionFunctionAt(std::size_t index) const;
    Expression::ComponentMap getTransitionFunLHSToken2BMCMapAt(std::size_t index) const;
    Expression::ComponentMap getTransitionFunRHSToken2BMCMapAt(std::size_t index) const;
    const KParseTreeUstr& getTransitionFunLHSParseTreeAt(std::size_t index) const;
    const KParseTreeUstr& getTransitionFunRHSParseTreeAt(std::size_t index) const;
    void getTransitionFunRHSTokensAt(std::size_t index, Expression::TokenSet& tokens) const;
    Sides parseTransitionFunctions() const;

    bool isComponentUsedInTrigger(const ModelComponent* component) const { return trigger_.isComponentUsed(component); }
    std::vector<std::size_t> getTransitionFunUsageLocations(const ModelComponent* component) const;

    /// These report every problem through `qelStackedError`.
    void verifyTrigger() const;
    void verifyTransitionFunction() const;

    /// The trigger, then the event functions.
    using ExpressionBasedComponent::getExpressions;
    Expressions getExpressions() override;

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
    /// Answers whether it changed the expression.
    using Update = std::function<bool(Expression&)>;

    /// These run `update` on copies, and store those undoably when it reports a change.
    bool updateTrigger(const Update& update, const std::u16string& cause);
    bool updateFunctions(const Update& update, const std::u16string& cause);
    void recordUpdate(std::string_view property, std::u16string_view description, bool rewritten);

    void verifyFunction(const AssignmentExpression& function) const;

    double triggerDelay_ = 0;
    std::u16string triggerDelayUnits_ = u"second";
    MathExpression trigger_;
    std::vector<AssignmentExpression> functions_;
};

}  // namespace qelcos
