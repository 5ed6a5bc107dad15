/*
 * Exposes transactions and the undo history to scripts. Work on one transaction goes through
 * methods of an object: changes are pushed, a description may be set, and the whole is committed.
 * The history and its limits are reached through static functions, as they belong to no single
 * transaction. It names no superclass, so it stands apart from the component classes.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "changes/TransactionWrapper.h"
#include "core/ModelComponent.h"

namespace qelcos {
namespace {

class COSTransactionWrapper final : public ZBCOSClassInfo<TransactionWrapper> {
    void defineMembers(ZBCOSFactory& factory) const override {
        // With the constructor private, a script starts with the static "create" and then calls
        // the methods of the object it gets.
        factory.addConstructor(privateAccess);
        factory.addStaticMethod("create", &TransactionWrapper::create, hidden);
        factory.addMethod("push", &TransactionWrapper::push);
        factory.addMethod("commit", &TransactionWrapper::commit);
        factory.addMethod("setDescription", &TransactionWrapper::setDescription);
        // This has to be static, because the caller is asking for a transaction that it does not
        // hold yet.
        factory.addStaticMethod("getOpenTransaction", &TransactionWrapper::getOpenTransaction, hidden);
        factory.addStaticMethod("undo", &TransactionWrapper::undo, hidden);
        factory.addStaticMethod("redo", &TransactionWrapper::redo, hidden);
        factory.addStaticMethod("hasUndoRedo", &TransactionWrapper::hasUndoRedo, hidden);
        factory.addStaticMethod("addstack", &TransactionWrapper::addstack, hidden);
        factory.addStaticMethod("removestack", &TransactionWrapper::removestack, hidden);
        factory.addStaticMethod("printstack", &TransactionWrapper::printstack, hidden);
        factory.addStaticMethod("getUndoRedoStackSize", &TransactionWrapper::getUndoRedoStackSize, hidden);
        factory.addStaticMethod("getMaxStackSize", &TransactionWrapper::getMaxStackSize, hidden);
        factory.addStaticMethod("setMaxStackSize", &TransactionWrapper::setMaxStackSize, hidden);
        factory.addStaticMethod("getUndoRedoFrameSize", &TransactionWrapper::getUndoRedoFrameSize, hidden);
        factory.addStaticMethod("getUndoIndex", &TransactionWrapper::getUndoIndex, hidden);
    }
};

}  // namespace

ClassInfoPtr makeCOSTransactionWrapper() { return std::make_unique<COSTransactionWrapper>(); }

}  // namespace qelcos
