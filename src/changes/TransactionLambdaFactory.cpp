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

UndoFunction TransactionLambdaFactory::getRebuildSymbolTableLambda(Model& model, std::u16string description) {
    return undoOn(model, [description = std::move(description)](Model& live) {
        auto edit = openTransaction(live);
        edit->push(getDeferredRebuildSymbolTableLambda(live, description),
                   u"getRebuildSymbolTableLambda: " + description);
        live.getSymbolTable()->actAsRebuilt();
        edit->commit();
    });
}

UndoFunction TransactionLambdaFactory::getDeferredRebuildSymbolTableLambda(Model& model, std::u16string description) {
    return undoOn(model, [description = std::move(description)](Model& live) {
        pushUndo(live, getRebuildSymbolTableLambda(live, description),
                 u"getDeferredRebuildSymbolTableLambda: " + description);
    });
}

void recordAddition(ModelComponent& component, std::u16string_view description) {
    auto edit = openTransaction(component);
    edit->push(TransactionLambdaFactory::getDeleteLambdaAndSendObjectAddedEvent(component), description);
    edit->commit();
}

void withSymbolTableRebuild(Model& model, const std::u16string& caller, const std::function<void()>& change) {
    auto edit = openTransaction(model);
    edit->push(TransactionLambdaFactory::getRebuildSymbolTableLambda(model, caller),
               u"Called getRebuildSymbolTableLambda in " + caller);
    change();
    edit->push(TransactionLambdaFactory::getDeferredRebuildSymbolTableLambda(model, caller),
               u"Called getDeferredRebuildSymbolTableLambda in " + caller);
    edit->commit();
}

}  // namespace qelcos
