#include "changes/ExpressionStatus.h"

#include "core/AssignmentExpression.h"
#include "core/ExpressionBasedComponent.h"

namespace qelcos::EventDispatcher {

namespace {

bool canParse(const ExpressionBasedComponent& component, const Expression& expression) {
    return expression.isSyntacticallyValid() &&
           (component.allowSubsrefedComponentNames() || expression.getSubsrefedComponentNames().empty()) &&
           component.isValidExtraConditions();
}

}  // namespace

std::vector<ExpressionStatusRecord> getExpressionStatus(const ExpressionBasedComponent& component) {
    const auto expressions = component.getExpressions();
    std::vector<ExpressionStatusRecord> records;
    records.reserve(expressions.size());
    for (const Expression* expression : expressions) {
        ExpressionStatusRecord& record = records.emplace_back();
        record.expression = expression->getExpressionString();
        record.canParse = canParse(component, *expression);
        if (const auto* assignment = dynamic_cast<const AssignmentExpression*>(expression)) {
            const auto status = assignment->validateLHSAssignmentVariable(component.allowConstantLHS());
            record.isValidLHS = status == AssignmentExpression::LhsStatus::Valid;
            record.hasConstantLHSError = status == AssignmentExpression::LhsStatus::Constant;
        }
        expression->fillUnresolvedTokens(record.unresolvedTokens);
        record.shadowedTokens = expression->getCollisionTokens();
    }
    return records;
}

}  // namespace qelcos::EventDispatcher
