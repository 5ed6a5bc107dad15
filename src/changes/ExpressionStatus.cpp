#include "changes/ExpressionStatus.h"

#include <algorithm>
#include <array>
#include <optional>
#include <typeinfo>
#include <utility>

#include "core/AssignmentExpression.h"
#include "core/ExpressionBasedComponent.h"
#include "toolbox/ClassAnswer.h"

namespace qelcos::EventDispatcher {

namespace {

/// The classes are final, so an expression's type alone tells whether it is an assignment. Comparing types can
/// cost more than the rest of a record.
bool isOfAssignmentClass(const Expression& expression) { return typeid(expression) == typeid(AssignmentExpression); }

bool isAssignment(const Expression& expression) { return answerForClass<isOfAssignmentClass>(expression); }

/// The tokens that mean nothing, in ascending order, each once. They are the expression's own, which the record may
/// show as it lasts only while the expression stays as it is.
void fillUnresolved(const Expression& expression, std::vector<const std::u16string*>& tokens) {
    expression.forEachUnresolvedToken([&](const std::u16string& token) { tokens.push_back(&token); });
    if (tokens.size() < 2) return;
    std::sort(tokens.begin(), tokens.end(), [](const std::u16string* a, const std::u16string* b) { return *a < *b; });
    const auto repeats = std::unique(tokens.begin(), tokens.end(),
                                     [](const std::u16string* a, const std::u16string* b) { return *a == *b; });
    tokens.erase(repeats, tokens.end());
}

}  // namespace

ExpressionStatuses getExpressionStatus(const ExpressionBasedComponent& component) {
    // The holder's own list, not the copy of it that the constant accessor makes; it is only read.
    const auto expressions = const_cast<ExpressionBasedComponent&>(component).getExpressions();
    const bool allowsSubsrefs = component.allowSubsrefedComponentNames();
    // Asked once, and only when an expression parses.
    std::optional<bool> extraConditions;
    const auto meetsExtraConditions = [&] {
        if (!extraConditions) extraConditions = component.isValidExtraConditions();
        return *extraConditions;
    };
    ExpressionStatuses records(expressions.size());
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        const Expression& expression = *expressions[i];
        ExpressionStatusRecord& record = records[i];
        record.expression = &expression.getExpressionString();
        record.canParse = expression.isSyntacticallyValid() &&
                          (allowsSubsrefs || expression.getSubsrefedComponentNames().empty()) && meetsExtraConditions();
        if (isAssignment(expression)) {
            const auto status = static_cast<const AssignmentExpression&>(expression)
                                    .validateLHSAssignmentVariable(component.allowConstantLHS());
            record.isValidLHS = status == AssignmentExpression::LhsStatus::Valid;
            record.hasConstantLHSError = status == AssignmentExpression::LhsStatus::Constant;
        }
        fillUnresolved(expression, record.unresolvedTokens);
        record.shadowedTokens = &expression.getCollisionTokens();
    }
    return records;
}

}  // namespace qelcos::EventDispatcher
