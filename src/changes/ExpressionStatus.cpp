#include "changes/ExpressionStatus.h"

#include <typeinfo>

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

ExpressionStatuses getExpressionStatus(const ExpressionBasedComponent& component) {
    // The holder's own list, not the copy of it that the constant accessor makes; it is only read.
    const auto expressions = const_cast<ExpressionBasedComponent&>(component).getExpressions();
    ExpressionStatuses records(expressions.size());
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        const Expression& expression = *expressions[i];
        ExpressionStatusRecord& record = records[i];
        record.expression = &expression.getExpressionString();
        record.canParse = canParse(component, expression);
        // The class is final, so its type alone tells; a cast would cost more than the rest of the record.
        if (typeid(expression) == typeid(AssignmentExpression)) {
            const auto status = static_cast<const AssignmentExpression&>(expression)
                                    .validateLHSAssignmentVariable(component.allowConstantLHS());
            record.isValidLHS = status == AssignmentExpression::LhsStatus::Valid;
            record.hasConstantLHSError = status == AssignmentExpression::LhsStatus::Constant;
        }
        expression.fillUnresolvedTokens(record.unresolvedTokens);
        record.shadowedTokens = &expression.getCollisionTokens();
    }
    return records;
}

}  // namespace qelcos::EventDispatcher
