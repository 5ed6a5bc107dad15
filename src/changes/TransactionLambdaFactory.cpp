#include "changes/TransactionLambdaFactory.h"

#include "core/SymbolTable.h"
#include "model/Model.h"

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
    auto edit = openTransaction(component);
    edit->push(TransactionLambdaFactory::getDeleteLambdaAndSendObjectAddedEvent(component), description);
    edit->commit();
}

void withSymbolTableRebuild(Model& model, const char16_t* caller, const std::function<void()>& change) {
    auto edit = openTransaction(model);
    edit->push(TransactionLambdaFactory::getRebuildSymbolTableLambda(model, caller),
               {u"Called getRebuildSymbolTableLambda in ", caller});
    change();
    edit->push(TransactionLambdaFactory::getDeferredRebuildSymbolTableLambda(model, caller),
               {u"Called getDeferredRebuildSymbolTableLambda in ", caller});
    edit->commit();
}

}  // namespace qelcos
