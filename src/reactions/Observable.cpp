/*
 * Keeps an observable's stored state, its formula and units, in step with the model around it. A
 * new formula or a copy into a model goes through the same steps: names are resolved, listeners
 * attached and the expression's status announced. When other components appear, vanish or change
 * name, the update methods pass the one expression on to the helpers of the base class. Setting
 * the formula or the units also marks the model as needing a compile.
 */
#include "reactions/Observable.h"

#include "changes/TransactionLambdaFactory.h"
#include "core/Checks.h"
#include "core/PropertyUsageMap.h"
#include "core/QuantityComponent.h"
#include "model/Model.h"
#include "model/Placement.h"
#include "reactions/Verification.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

// Without a parent there is no container to restore into, so the base class handles the deletion
// and no undo step is made here.
void Observable::handleDelete() {
    if (!getParent()) return ExpressionBasedComponent::handleDelete();
    deleteUndoably(
        *this, getModel()->getObservableContainer(),
        [](Observable& observable) { observable.getModel()->addObservableHelper(&observable); },
        u"Restore deleted observable");
}

void Observable::cleanupOnRemoveFromTree() {
    detachListeners();
    if (getSymbolTable()) getSymbolTable()->removeComponent(*this);
}

// The name is settled before the observable is filed in the model, and its expression is resolved
// only once it is there.
void Observable::initializeOnCopyToModelWithOption(Model& model, std::u16string option) {
    settleCopyName(*this, model, option);
    addUndoably(model, model.getObservableContainer(), *this, u"Delete copied observable");
    resolveAndListen();
    sendExpressionStatusEvent();
}

void Observable::setExpressionString(std::u16string text) {
    // Listeners belong to the names of the old text, so they go before the text is replaced; the
    // new text's names are then resolved and listened to.
    detachListeners();
    expression_.reset(std::move(text));
    resolveAndListen();
    sendExpressionStatusEvent();
    setModelCompileNeeded();
}

void Observable::setUnits(std::u16string units) {
    STDStringHelpers::trimWhitespace(units);
    // The check reads `units` before the move empties it, and a refusal does not stop the
    // assignment.
    warnIfRefused([&] { verifyUnitsStatic(units); });
    units_ = std::move(units);
    setModelCompileNeeded();
}

Expression::TokenSet Observable::parseExpression() const { return tokensOf(expression_); }

void Observable::validateNameStatic(const std::u16string& name) {
    // Only the exact text `null` is refused, so `null1` passes here, while an arrow is refused at
    // any place, as in `a->b`.
    if (name.empty() || name == u"null" || name.find(u"->") != std::u16string::npos) {
        qelError("Velorin:INVALIDNAME_RESERVED", bmodel::ZB_INVALIDNAME_RESERVED("observable", name));
    }
}

void Observable::verifyUnitsStatic(const std::u16string& units) { QuantityComponent::verifyUnitsStatic(units); }

bool Observable::isValidName(std::u16string name) {
    // Trimmed first, so a name of blanks alone counts as empty and is refused.
    STDStringHelpers::trimWhitespace(name);
    return passes([&] {
        commonNameChecks(name);
        validateNameStatic(name);
    });
}

std::vector<bool> Observable::isValidUnits(std::vector<std::u16string> units) {
    return eachPasses(units, verifyUnitsStatic);
}

void Observable::recordUsages(PropertyUsageMap& usages, const ModelComponent& /*used*/) const {
    usages.add(*this, u"Expression", getExpressionString());
}

void Observable::updateAllExpressionsForNewlyResolvedSymbols(const ModelComponent& component) {
    updateExpressionForComponentAdded(expression_, component, "Expression");
}

void Observable::updateAllExpressionsForComponentRemoved(const ModelComponent& component) {
    updateExpressionForComponentRemoved(expression_, component);
}

void Observable::updateAllExpressionsForComponentNameChange(const ModelComponent& component,
                                                            const std::u16string& oldName,
                                                            const std::u16string& oldQualifiedName) {
    updateExpressionForComponentNameChange(expression_, component, oldName, oldQualifiedName);
}

void Observable::updateAllExpressionsForParentComponentRename(const ModelComponent& /*parent*/,
                                                              const ModelComponent& child,
                                                              const std::u16string& /*newParentName*/,
                                                              const std::u16string& oldQualifiedName,
                                                              const std::u16string& newQualifiedName) {
    updateExpressionForParentComponentRename(expression_, child, oldQualifiedName, newQualifiedName, "Expression");
}

void Observable::updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName) {
    // Leaving early keeps a rename that does not touch this expression from adding an undo step or
    // an event.
    if (!expression_.isComponentUsed(&component)) return;
    // Pushed while the expression still holds the old name, which is the text an undo has to bring
    // back.
    pushPropertyUndo(*this, "Expression", u"Undo observable expression update for rename");
    updateExpressionForRename(expression_, component, newName);
    sendExpressionStatusEvent();
}

}  // namespace qelcos
