#pragma once

#include <optional>
#include <tuple>
#include <unordered_map>

#include "core/ExpressionBasedComponent.h"
#include "core/MathExpression.h"

namespace qelcos {

class QuantityComponent;

/// A named formula over quantities and other observables, which the host evaluates after a simulation.
class Observable final : public ExpressionBasedComponent {
public:
    /// Where each logged state, or each available observable, stands in an evaluation; from 0.
    using Positions = std::unordered_map<const ModelComponent*, std::uint64_t>;

    struct Verification {
        std::optional<kxArray> functionHandle;
        std::set<std::uint64_t> referencedObservables;
        bool valid = false;
    };

    const char* getType() const override { return "observable"; }
    bcomptype getEnumType() const override { return bcomptype::Observable; }
    void handleDelete() override;
    void cleanupOnRemoveFromTree() override;

    void initializeOnCopyToModel(Model& model) { initializeOnCopyToModelWithOption(model, u"strict"); }
    void initializeOnCopyToModelWithOption(Model& model, std::u16string option);

    /// Any text is stored; `verifyExpression` reports a bad one.
    const std::u16string& getExpressionString() const { return expression_.getExpressionString(); }
    void setExpressionString(std::u16string text);

    /// Bad units are stored with a warning.
    const std::u16string& getUnits() const { return units_; }
    void setUnits(std::u16string units);

    /// The names in the expression, without those of host functions.
    Expression::TokenSet parseExpression() const;

    static void validateNameStatic(const std::u16string& name);
    static void verifyUnitsStatic(const std::u16string& units);
    static bool isValidName(std::u16string name);
    static std::vector<bool> isValidUnits(std::vector<std::u16string> units);

    /// The further quantities and observables that the given observables need, in the order found.
    static std::tuple<std::vector<QuantityComponent*>, std::vector<Observable*>> getDependencies(
        std::vector<Observable*> observables, std::vector<QuantityComponent*> quantities);

    /// Reports every problem through `qelStackedError`, and makes the function handle when there is none.
    Verification verifyExpression(const Positions& states, const Positions& observables) const;

    /// Reports, with the error of an observable that names itself, each group of these observables whose
    /// names lead from one to another in a circle; each such group once.
    static void reportCycles(const std::vector<Observable*>& observables);

    /// A host function of the time, the states and the observables. Every component named has a position.
    kxArray createFunctionHandle(const Positions& states, const Positions& observables) const;

    using ExpressionBasedComponent::getExpressions;
    Expressions getExpressions() override { return {&expression_}; }
    bool allowSubsrefedComponentNames() const override { return true; }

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
    void validateName(const std::u16string& name) override { validateNameStatic(name); }

    /// `name`, lengthened until the expression has no such token.
    std::u16string unusedName(std::u16string name) const;

    MathExpression expression_;
    std::u16string units_;
};

}  // namespace qelcos
