#include "changes/TransactionLambdaFactory.h"

#include "core/SymbolTable.h"
#include "model/Model.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

UndoFunction TransactionLambdaFactory::getDeleteLambdaAndSendObjectAddedEvent(ModelComponent& component) {
    pushRecord<TransactionFramework::ObjectAdded>(component);
    return getDeleteLambda(component);
}

UndoFunction TransactionLambdaFactory::getDeleteLambda(ModelComponent& component) {
    return undoOn(component, [](ModelComponent& live) {
        // Whoever hears the announcement may do the deleting first.
        const BoundPtr<ModelComponent> doomed(&live);
        live.sendObjectDeletedEventToTree();
        if (doomed) doomed->destroy();
    });
}

UndoFunction TransactionLambdaFactory::getRebuildSymbolTableLambda(Model& model, const char16_t* caller) {
    return undoOn(model, [caller](Model& live) {
        auto edit = openTransaction(live);
        edit->push(getDeferredRebuildSymbolTableLambda(live, caller), {u"getRebuildSymbolTableLambda: ", caller});
        live.getSymbolTable()->actAsRebuilt();
        edit->commit();
    });
}

UndoFunction TransactionLambdaFactory::getDeferredRebuildSymbolTableLambda(Model& model, const char16_t* caller) {
    return undoOn(model, [caller](Model& live) {
        pushUndo(live, getRebuildSymbolTableLambda(live, caller), {u"getDeferredRebuildSymbolTableLambda: ", caller});
    });
}

void recordAddition(ModelComponent& component, const Description& description) {
    // Nothing here can need rolling back, so it takes no level of its own.
    std::unique_ptr<TransactionFramework::EventInfo> added;
    if (isHeard(component)) added = std::make_unique<TransactionFramework::ObjectAdded>(&component);
    TransactionFramework::TransactionManager::getInstance().pushModelChange(
        component, {TransactionLambdaFactory::getDeleteLambda(component), std::move(added)}, description);
}

void pushRebuildSymbolTable(Model& model, const char16_t* caller) {
    pushUndo(model, TransactionLambdaFactory::getRebuildSymbolTableLambda(model, caller),
             {u"Called getRebuildSymbolTableLambda in ", caller});
}

void pushDeferredRebuildSymbolTable(Model& model, const char16_t* caller) {
    pushUndo(model, TransactionLambdaFactory::getDeferredRebuildSymbolTableLambda(model, caller),
             {u"Called getDeferredRebuildSymbolTableLambda in ", caller});
}

void withSymbolTableRebuild(Model& model, const char16_t* caller, FunctionRef<void()> change) {
    auto edit = openTransaction(model);
    pushRebuildSymbolTable(model, caller);
    change();
    pushDeferredRebuildSymbolTable(model, caller);
    edit->commit();
}

}  // namespace qelcos
