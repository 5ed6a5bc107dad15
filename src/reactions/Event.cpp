/*
 * Keeps an event's trigger and event functions in step with the model around them. The setters
 * replace expressions between detaching the old listeners and resolving the new names. When
 * components are added or renamed, most updates work on copies, and an undo record is pushed
 * before a changed copy is stored. Changes to the functions also compare the assigned components
 * before and after. Verification is separate and reports problems in what is already stored.
 */
#include "reactions/Event.h"

#include <algorithm>

#include "changes/TransactionLambdaFactory.h"
#include "core/PropertyUsageMap.h"
#include "model/Model.h"
#include "reactions/RuleMessages.h"
#include "reactions/Verification.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

void Event::handleDelete() {
    // An event outside a model has no container to leave, so there is nothing to restore and the
    // base class handles it alone.
    if (!getParent()) return ExpressionBasedComponent::handleDelete();
    deleteUndoably(
        *this, getModel()->getEventContainer(), [](Event& event) { event.getModel()->addEvent(&event); },
        u"Restore deleted event");
}

void Event::initializeOnCopy(Model& model) { model.addEvent(this); }

void Event::setTrigger(std::u16string text) {
    STDStringHelpers::trimWhitespace(text);
    // A blank text raises before the listeners are touched, so the old trigger stays in force.
    // Trimming comes first, so a text of spaces counts as blank.
    if (text.empty()) qelError("Velorin:INVALID_EVENT_TRIGGER", bmodel::ZB_INVALID_EVENT_TRIGGER_SET());
    // The listeners belong to the names in the old text, so they go before it is replaced.
    // Resolving has to wait until the new text is in place.
    detachListeners();
    trigger_.reset(std::move(text));
    resolveAndListen();
    sendExpressionStatusEvent();
    setModelCompileNeeded();
}

std::vector<std::u16string> Event::getTransitionFunctions() const {
    std::vector<std::u16string> texts;
    for (const auto& function : functions_) texts.push_back(function.getExpressionString());
    return texts;
}

void Event::setTransitionFunctions(std::vector<std::u16string> texts) {
    // The new list is built in full first, so one blank text leaves all the old functions and
    // their listeners untouched. An empty list is accepted here and reported by
    // `verifyTransitionFunction`.
    std::vector<AssignmentExpression> functions;
    for (auto& text : texts) {
        STDStringHelpers::trimWhitespace(text);
        if (text.empty()) {
            qelError("Velorin:INVALID_EVENT_EMPTY_EVENTFCNS",
                     bmodel::ZB_INVALID_EVENT_EMPTY_EVENTFCNS_EL(functions.size() + 1));
        }
        functions.emplace_back(text);
    }
    // Taken while the old functions are still stored, as the later call needs the former left-hand
    // components to tell whether they changed.
    auto before = getLhsObj();
    detachListeners();
    functions_ = std::move(functions);
    resolveAndListen();
    sendLhsChangeEventIfNeeded(std::move(before));
    sendExpressionStatusEvent();
    setModelCompileNeeded();
}

Expression::TokenSet Event::getTriggerTokens() const { return tokensOf(trigger_); }

Expression::ComponentMap Event::getTriggerToken2BMCMap() const { return componentsOf(trigger_); }

const std::u16string& Event::getTransitionFunctionAt(std::size_t index) const {
    // Indexes start at zero, and `at` throws `std::out_of_range` for one past the end, here and in
    // the accessors below. The reference points into the stored function, so it does not outlive a
    // replacement of the list.
    return functions_.at(index).getExpressionString();
}

Expression::ComponentMap Event::getTransitionFunLHSToken2BMCMapAt(std::size_t index) const {
    return componentsOf(functions_.at(index).getLHS());
}

Expression::ComponentMap Event::getTransitionFunRHSToken2BMCMapAt(std::size_t index) const {
    return componentsOf(functions_.at(index).getRHS());
}

const KParseTreeUstr& Event::getTransitionFunLHSParseTreeAt(std::size_t index) const {
    return functions_.at(index).getLHS().getParseTree();
}

const KParseTreeUstr& Event::getTransitionFunRHSParseTreeAt(std::size_t index) const {
    return functions_.at(index).getRHS().getParseTree();
}

void Event::getTransitionFunRHSTokensAt(std::size_t index, Expression::TokenSet& tokens) const {
    functions_.at(index).getRHS().fillSetWithTokens(tokens, false);
}

Event::Sides Event::parseTransitionFunctions() const {
    Sides sides;
    // The bindings refer to the tuple's own members, so each push fills `sides` directly. The four
    // vectors stay equally long, and entry i in each belongs to function i. For x = k*y, x goes to
    // the left names and k and y to the right ones.
    auto& [leftNames, rightNames, leftTexts, rightTexts] = sides;
    for (const auto& function : functions_) {
        leftNames.push_back(tokensOf(function.getLHS()));
        rightNames.push_back(tokensOf(function.getRHS()));
        leftTexts.push_back(function.getLHS().getExpressionString());
        rightTexts.push_back(function.getRHS().getExpressionString());
    }
    return sides;
}

std::vector<std::size_t> Event::getTransitionFunUsageLocations(const ModelComponent* component) const {
    std::vector<std::size_t> locations;
    for (std::size_t i = 0; i < functions_.size(); ++i) {
        // Positions come out in ascending order and start at zero, ready for the indexed
        // accessors. If the first and third functions use the component, the answer is 0, 2.
        if (functions_[i].isComponentUsed(component)) locations.push_back(i);
    }
    return locations;
}

void Event::verifyTrigger() const {
    const std::u16string name = getName().empty() ? u"Unnamed Event" : getName();
    // Without a valid parse the later checks have nothing to go by, so this problem ends the
    // verification. An indexed name does not end it, so unresolved names are reported in the same
    // run.
    if (!trigger_.isSyntacticallyValid()) {
        return reportProblem(*this, "Velorin:EventTriggerCannotParse",
                             bmodel::ZB_EVENT_TRIGGER_CANNOT_PARSE(getTrigger(), name));
    }
    if (const auto indexed = trigger_.getSubsrefedComponentNames(); !indexed.empty()) {
        reportProblem(*this, "Velorin:EventTriggerSubsref",
                      bmodel::ZB_EVENT_TRIGGER_SUBSREF(getTrigger(), name, joinNames(indexed)));
    }
    errorForUnresolvedToks(*this, trigger_, "Velorin:EventObjectDoesNotResolve");
}

void Event::verifyTransitionFunction() const {
    if (functions_.empty()) {
        reportProblem(*this, "Velorin:NoEventFcns", bmodel::ZB_INVALID_EVENT_EMPTY_EVENTFCNS(makeErrWarnPhrase(*this)));
    }
    for (const auto& function : functions_) verifyFunction(function);
}

void Event::verifyFunction(const AssignmentExpression& function) const {
    const auto& text = function.getExpressionString();
    const auto phrase = makeErrWarnPhrase(*this);
    if (!function.isSyntacticallyValid()) {
        return reportProblem(*this, "Velorin:InvalidEventFcnSyntax", bmodel::ZB_INVALID_EVENTFCN_SYNTAX(text, phrase));
    }
    if (const auto indexed = function.getSubsrefedComponentNames(); !indexed.empty()) {
        reportProblem(*this, "Velorin:EventFcnSubsref",
                      bmodel::ZB_EVENT_FUNCTION_SUBSREF(text, phrase, joinNames(indexed)));
    }
    // The left side is judged here, as a target for assignment, and only the right side goes
    // through the check for unresolved names below. A constant target gets a message of its own,
    // apart from other unusable targets.
    const auto target = function.validateLHSAssignmentVariable(allowConstantLHS());
    if (target == AssignmentExpression::LhsStatus::Constant) {
        reportProblem(*this, "Velorin:EventFcnConstantLHSToken", bmodel::ZB_EVENTFCN_CONSTANTLHSTOKEN(text, phrase));
    } else if (target == AssignmentExpression::LhsStatus::Invalid) {
        reportProblem(*this, "Velorin:EventFcnBadLHSToken", bmodel::ZB_EVENTFCN_BADLHSTOKEN(text, phrase));
    }
    errorForUnresolvedToks(*this, function.getRHS(), "Velorin:EventObjectDoesNotResolve");
}

// The pointers lead into the event's own members, so they must not be kept across a change of the
// function list.
ExpressionBasedComponent::Expressions Event::getExpressions() {
    Expressions expressions{&trigger_};
    for (auto& function : functions_) expressions.push_back(&function);
    return expressions;
}

void Event::recordUsages(PropertyUsageMap& usages, const ModelComponent& used) const {
    if (isComponentUsedInTrigger(&used)) usages.add(*this, u"Trigger", getTrigger());
    for (auto index : getTransitionFunUsageLocations(&used))
        usages.add(*this, u"EventFcns", getTransitionFunctionAt(index));
}

// Called before the new value is stored, since it passes on only the property's name and not the
// old value. `rewritten` tells a change of text from a mere change of what the names refer to.
// During a replay the latter only announces the property; in every other case an undo step is
// pushed.
void Event::recordUpdate(std::string_view property, std::u16string_view description, bool rewritten) {
    // A step would otherwise grow each time it is replayed.
    if (isReplaying() && !rewritten) return pushPropertyChanged(*this, property);
    pushPropertyUndo(*this, property, description);
}

bool Event::updateTrigger(const Update& update, const std::u16string& cause) {
    // The update works on a copy, so the stored trigger still holds the old text when the undo
    // step is recorded. If the update reports no change, the copy is dropped and nothing is
    // recorded.
    auto trigger = trigger_;
    if (!update(trigger)) return false;
    recordUpdate("Trigger", u"Undo Trigger change in " + cause, trigger.getExpressionString() != getTrigger());
    trigger_ = std::move(trigger);
    return true;
}

bool Event::updateFunctions(const Update& update, const std::u16string& cause) {
    auto functions = functions_;
    bool changed = false;
    // The compound assignment runs the update on each function, even after one has changed. A
    // short-circuiting `||` would leave the later ones stale.
    for (auto& function : functions) changed |= update(function);
    if (!changed) return false;
    constexpr auto text = &AssignmentExpression::getExpressionString;
    // The lists are compared by text alone. Functions that were only bound to a component compare
    // equal, so they count as changed but not as rewritten.
    recordUpdate("EventFcns", u"Undo EventFcns change in " + cause,
                 !std::ranges::equal(functions, functions_, {}, text, text));
    auto before = getLhsObj();
    functions_ = std::move(functions);
    sendLhsChangeEventIfNeeded(std::move(before));
    return true;
}

void Event::updateAllExpressionsForNewlyResolvedSymbols(const ModelComponent& component) {
    const Update update = [&](Expression& expression) {
        return updateExpressionForComponentAdded(expression, component).replaced;
    };
    // One transaction spans both updates, so the trigger and the functions change as a single
    // edit.
    auto edit = openTransaction(*this);
    updateTrigger(update, u"updateAllExpressionsForNewlyResolvedSymbols");
    updateFunctions(update, u"updateAllExpressionsForNewlyResolvedSymbols");
    edit->commit();
}

void Event::updateAllExpressionsForComponentRemoved(const ModelComponent& component) {
    // Unlike the updates above, this one works on the stored expressions directly, so the former
    // left-hand components have to be read before the loop.
    auto before = getLhsObj();
    for (auto* expression : getExpressions()) updateExpressionForComponentRemoved(*expression, component);
    sendLhsChangeEventIfNeeded(std::move(before));
}

void Event::updateAllExpressionsForComponentNameChange(const ModelComponent& component, const std::u16string& oldName,
                                                       const std::u16string& oldQualifiedName) {
    auto before = getLhsObj();
    for (auto* expression : getExpressions()) {
        updateExpressionForComponentNameChange(*expression, component, oldName, oldQualifiedName);
    }
    sendLhsChangeEventIfNeeded(std::move(before));
}

void Event::updateAllExpressionsForParentComponentRename(const ModelComponent& /*parent*/, const ModelComponent& child,
                                                         const std::u16string& /*newParentName*/,
                                                         const std::u16string& oldQualifiedName,
                                                         const std::u16string& newQualifiedName) {
    // The trigger is updated in place, with its property name passed along. The functions share
    // one property, so they go through `updateFunctions`, which records the whole list once
    // however many of them change.
    updateExpressionForParentComponentRename(trigger_, child, oldQualifiedName, newQualifiedName, "Trigger");
    const Update update = [&](Expression& expression) {
        return updateExpressionForParentComponentRename(expression, child, oldQualifiedName, newQualifiedName).replaced;
    };
    updateFunctions(update, u"updateAllExpressionsForParentComponentRename");
}

void Event::updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName) {
    const Update update = [&](Expression& expression) {
        return updateExpressionForRename(expression, component, newName);
    };
    auto edit = openTransaction(*this);
    // Both updates must run, so their results are combined only afterwards. The status event is
    // sent once for the two, and not at all when neither expression names the component.
    bool changed = updateTrigger(update, u"updateExpressionsForRename");
    changed |= updateFunctions(update, u"updateExpressionsForRename");
    if (changed) sendExpressionStatusEvent();
    edit->commit();
}

}  // namespace qelcos
