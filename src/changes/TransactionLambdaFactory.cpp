#include "changes/TransactionLambdaFactory.h"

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

void recordAddition(ModelComponent& component, const Description& description) {
    // Nothing here can need rolling back, so it takes no level of its own.
    std::unique_ptr<TransactionFramework::EventInfo> added;
    if (isHeard(component)) added = std::make_unique<TransactionFramework::ObjectAdded>(&component);
    TransactionFramework::TransactionManager::getInstance().pushModelChange(
        component, {TransactionLambdaFactory::getDeleteLambda(component), std::move(added)}, description);
}

}  // namespace qelcos
