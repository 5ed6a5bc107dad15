/*
 * Keeps the type of a rule and its parsed expression in step, and rebuilds the expression whenever
 * either is set. An algebraic rule holds a `MathExpression` and the other types an
 * `AssignmentExpression`; verification relies on this pairing. `setRule`, `setRuleType` and undo
 * all end in `setRuleHelper`, which swaps the expression and resolves its names again. Code that
 * may change what the left side refers to takes `getLhsObj` first and hands it to
 * `sendLhsChangeEventIfNeeded` afterwards, so the order of those calls matters.
 */
#include "reactions/Rule.h"

#include "changes/TransactionLambdaFactory.h"
#include "core/AssignmentExpression.h"
#include "core/PropertyUsageMap.h"
#include "model/Model.h"
#include "reactions/RuleMessages.h"
#include "reactions/Verification.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

using prop_defs::RuleType;

namespace {

// Trimming comes before the test, so a text of spaces alone raises too, and what gets stored has
// no outer whitespace.
std::u16string checkedRuleText(std::u16string text) {
    STDStringHelpers::trimWhitespace(text);
    if (text.empty()) qelError("Velorin:ADDRULE_RULE_INVALIDVALUE", bmodel::ZB_RULE_INVALID_CANNOT_BE_EMPTY());
    return text;
}

// Null means a plain formula. The answer comes from the expression itself, so it also works for
// expressions that belong to no rule.
const AssignmentExpression* asAssignment(const Expression& expression) {
    return dynamic_cast<const AssignmentExpression*>(&expression);
}

}  // namespace

// This way in skips `checkedRuleText`, which would raise for an empty text.
Rule::Rule() : expression_(std::make_unique<MathExpression>()) {}

// "x = 2*k" becomes an initial assignment, while "x - 2*k" keeps the default type, algebraic. The
// two remaining types are reached through `setRuleType`.
Rule::Rule(std::u16string text) : expression_(Expression::createExpression(checkedRuleText(std::move(text)))) {
    if (asAssignment(*expression_)) type_ = RuleType::InitialAssignment;
}

// The default case stands for `InitialAssignment`. `Assignment` is not stored, since `setRuleType`
// replaces it first.
const char* Rule::getTypeInternal() const {
    switch (type_) {
    case RuleType::Algebraic: return "algebraic";
    case RuleType::RepeatedAssignment: return "repeatedAssignment";
    case RuleType::Rate: return "rate";
    default: return "initialAssignment";
    }
}

// A rule without a parent has no container to be put back into, so it takes the plain deletion of
// the base class.
void Rule::handleDelete() {
    if (!getParent()) return ExpressionBasedComponent::handleDelete();
    deleteUndoably(
        *this, getModel()->getRuleContainer(), [](Rule& rule) { rule.getModel()->addRule(&rule); },
        u"Restore deleted rule");
}

void Rule::initializeOnCopy(Model& model) { model.addRule(this); }

// Unlike the constructor, this keeps the type whatever the text looks like. A text without an
// assignment sign given to a repeated assignment is still stored as an assignment, and
// verification then reports it.
void Rule::setRule(std::u16string text) { setRuleHelper(checkedRuleText(std::move(text))); }

void Rule::setRuleType(RuleType type) {
    if (type == RuleType::Assignment) {
        kxWarningMsgId("Velorin:ZB_DEPRECATED_RULETYPE", bmodel::ZB_DEPRECATED_RULETYPE());
        type = RuleType::InitialAssignment;
    }
    // An assignment respaces the text, and restoring the type alone would not give the spacing back.
    const bool becomesAssignment = type_ == RuleType::Algebraic && type != RuleType::Algebraic;
    // This must run before `type_` changes, because `recordDefinition` captures the present type
    // and text. A text that the assignment form would leave as it is needs no such record.
    if (becomesAssignment && AssignmentExpression(getRule()).getExpressionString() != getRule()) recordDefinition();
    type_ = type;
    setRuleHelper(getRule());
}

// The closure first records the state it is about to replace, so playing an undo leaves the
// matching redo behind, and the other way round. It holds type and text by value and sets the type
// first, since `setRuleHelper` chooses the kind of expression by it.
void Rule::recordDefinition() {
    auto restore = [type = type_, text = getRule()](Rule& rule) {
        rule.recordDefinition();
        rule.type_ = type;
        rule.setRuleHelper(text);
    };
    pushUndo(*this, undoOn(*this, std::move(restore)), u"Restore rule type and text");
    pushPropertyChanged(*this, "Rule");
}

// `text` may refer to the string inside the current `expression_`, as it does when called from
// `setRuleType`. The new expression is fully built before the assignment frees the old one;
// resetting the pointer first would leave `text` dangling. Listeners are detached while the old
// expression, whose names they belong to, is still in place.
void Rule::setRuleHelper(const std::u16string& text) {
    auto before = getLhsObj();
    detachListeners();
    if (type_ == RuleType::Algebraic) {
        expression_ = std::make_unique<MathExpression>(text);
    } else {
        expression_ = std::make_unique<AssignmentExpression>(text);
    }
    resolveAndListen();
    sendLhsChangeEventIfNeeded(std::move(before));
    sendExpressionStatusEvent();
    setModelCompileNeeded();
}

// A formula such as "2 - 2" parses but names nothing, so it fails here. Assignments pass without a
// look at their names.
bool Rule::isValidExtraConditions() const { return type_ != RuleType::Algebraic || !tokensOf(*expression_).empty(); }

void Rule::verifyRuleSyntax() const {
    const auto& label = getName().empty() ? getRule() : getName();
    type_ == RuleType::Algebraic ? verifyAlgebraic(label) : verifyAssignment(label);
}

// Only a failed parse ends the check early, as the later steps need a parsed formula. The others
// follow one another, so one call can report several problems.
void Rule::verifyAlgebraic(const std::u16string& label) const {
    if (!expression_->isSyntacticallyValid()) {
        return reportProblem(*this, "Velorin:AlgebraicRuleCannotParse", bmodel::ZB_ALGEBRAIC_RULE_CANNOT_PARSE(label));
    }
    if (const auto indexed = expression_->getSubsrefedComponentNames(); !indexed.empty()) {
        reportProblem(*this, "Velorin:AlgebraicRuleSubsref",
                      bmodel::ZB_ALGEBRAIC_RULE_SUBSREF(label, joinNames(indexed)));
    }
    errorForUnresolvedToks(*this, *expression_, "Velorin:RuleObjectDoesNotResolve");
    if (!isValidExtraConditions()) {
        reportProblem(*this, "Velorin:AlgebraicRuleCannotParse", bmodel::ZB_ALGEBRAIC_RULE_NO_QUANTITIES(label));
    }
}

// The dereference holds because a rule that is not algebraic has an `AssignmentExpression`. Only
// the right side is searched for unresolved names; the left is judged as a target, where a
// constant is allowed for initial assignments alone.
void Rule::verifyAssignment(const std::u16string& label) const {
    const auto& assignment = *asAssignment(*expression_);
    if (!assignment.isSyntacticallyValid()) {
        return reportProblem(*this, "Velorin:InvalidAssignmentSyntax", bmodel::ZB_INVALID_ASSIGNMENT_SYNTAX(label));
    }
    if (const auto indexed = assignment.getSubsrefedComponentNames(); !indexed.empty()) {
        reportProblem(*this, "Velorin:AssignmentRuleSubsref",
                      bmodel::ZB_ASSIGNMENT_RULE_SUBSREF(label, joinNames(indexed)));
    }
    errorForUnresolvedToks(*this, assignment.getRHS(), "Velorin:RuleObjectDoesNotResolve");
    const auto target = assignment.validateLHSAssignmentVariable(allowConstantLHS());
    if (target == AssignmentExpression::LhsStatus::Constant) {
        reportProblem(*this, "Velorin:RuleConstantLHSToken", bmodel::ZB_RULE_CONSTANTTOKEN(label));
    } else if (target == AssignmentExpression::LhsStatus::Invalid) {
        reportProblem(*this, "Velorin:RuleBadLHSToken", bmodel::ZB_RULE_BADLHSTOKEN(label));
    }
}

// "x = 2*k" gives the names x and k and the texts of the two sides. For a plain formula the second
// set and the second text stay empty.
Rule::Sides Rule::parseExpression(const Expression& expression, bool includeHostFunctions) {
    const auto* assignment = asAssignment(expression);
    if (!assignment) return {tokensOf(expression, includeHostFunctions), {}, expression.getExpressionString(), {}};
    const auto& left = assignment->getLHS();
    const auto& right = assignment->getRHS();
    return {tokensOf(left, includeHostFunctions), tokensOf(right, includeHostFunctions), left.getExpressionString(),
            right.getExpressionString()};
}

// The assignment is tried on a copy of the text, because the formula still needs it if that fails.
// A text that parses as neither gives four empty parts.
Rule::Sides Rule::parseExpressionString(std::u16string text, Expression::TokenSet keep) {
    Sides sides;
    if (const AssignmentExpression assignment(text); assignment.isSyntacticallyValid()) {
        sides = parseExpression(assignment, true);
    } else if (const MathExpression formula(std::move(text)); formula.isSyntacticallyValid()) {
        sides = parseExpression(formula, true);
    }
    // Host functions were included in the parse so that those in `keep` can survive. If f is one,
    // "x = f(k)" yields k alone on the right, or f and k when `keep` has f. The two texts are not
    // filtered.
    const auto unwanted = [&](const std::u16string& token) {
        return KParseTreeUstr::isStrTessalFcn(token) && !keep.contains(token);
    };
    std::erase_if(std::get<0>(sides), unwanted);
    std::erase_if(std::get<1>(sides), unwanted);
    return sides;
}

void Rule::getRuleTokens(Expression::TokenSet& tokens) const {
    const auto* assignment = asAssignment(*expression_);
    const Expression* read = assignment ? &assignment->getRHS() : expression_.get();
    read->fillSetWithTokens(tokens, false);
}

void Rule::recordUsages(PropertyUsageMap& usages, const ModelComponent& /*used*/) const {
    usages.add(*this, u"Rule", getRule());
}

// The arriving component may be the target itself: in "x = 1" the left side can start to refer to
// x here, which is why it is compared before and after.
void Rule::updateAllExpressionsForNewlyResolvedSymbols(const ModelComponent& component) {
    auto before = getLhsObj();
    updateExpressionForComponentAdded(*expression_, component, "Rule");
    sendLhsChangeEventIfNeeded(std::move(before));
}

// The old target is taken while the expression still refers to the component that is going.
void Rule::updateAllExpressionsForComponentRemoved(const ModelComponent& component) {
    auto before = getLhsObj();
    updateExpressionForComponentRemoved(*expression_, component);
    sendLhsChangeEventIfNeeded(std::move(before));
}

void Rule::updateAllExpressionsForComponentNameChange(const ModelComponent& component, const std::u16string& oldName,
                                                      const std::u16string& oldQualifiedName) {
    auto before = getLhsObj();
    updateExpressionForComponentNameChange(*expression_, component, oldName, oldQualifiedName);
    sendLhsChangeEventIfNeeded(std::move(before));
}

void Rule::updateAllExpressionsForParentComponentRename(const ModelComponent& /*parent*/, const ModelComponent& child,
                                                        const std::u16string& /*newParentName*/,
                                                        const std::u16string& oldQualifiedName,
                                                        const std::u16string& newQualifiedName) {
    auto before = getLhsObj();
    updateExpressionForParentComponentRename(*expression_, child, oldQualifiedName, newQualifiedName, "Rule");
    sendLhsChangeEventIfNeeded(std::move(before));
}

// When the helper returns false, no event is sent at all. Otherwise the status event follows the
// one for the left side.
void Rule::updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName) {
    auto before = getLhsObj();
    if (!updateExpressionForRename(*expression_, component, newName, "Rule")) return;
    sendLhsChangeEventIfNeeded(std::move(before));
    sendExpressionStatusEvent();
}

}  // namespace qelcos
