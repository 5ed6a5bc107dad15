/*
 * Gives edits their transactions, undo closures and event records, all by way of the
 * `TransactionManager`. An edit opens a transaction, pushes its closures and records, and commits.
 * The symbol table needs two closures around the others, and each of them pushes its counterpart
 * when it runs, so that an undo leaves a step of the same shape for redo.
 */
#include "core/Edit.h"

#include "core/CoreMessages.h"
#include "core/SymbolTable.h"
#include "host/Text.h"
#include "model/Model.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

using TransactionFramework::TransactionManager;

namespace {

// Declared ahead because the two closures create each other.
UndoFunction getDeferredRebuildSymbolTableLambda(Model& model, const char16_t* caller);

UndoFunction getRebuildSymbolTableLambda(Model& model, const char16_t* caller) {
    return undoOn(model, [caller](Model& live) {
        auto edit = openTransaction(live);
        edit->push(getDeferredRebuildSymbolTableLambda(live, caller), {u"getRebuildSymbolTableLambda: ", caller});
        live.getSymbolTable()->actAsRebuilt();
        edit->commit();
    });
}

UndoFunction getDeferredRebuildSymbolTableLambda(Model& model, const char16_t* caller) {
    // Runs first in a replay and leaves the table alone. It pushes the closure that will run last
    // in the opposite replay.
    return undoOn(model, [caller](Model& live) {
        pushUndo(live, getRebuildSymbolTableLambda(live, caller), {u"getDeferredRebuildSymbolTableLambda: ", caller});
    });
}

}  // namespace

TransactionPtr openTransaction(const ZBCOSAPI& object) {
    auto edit = TransactionManager::getInstance().joinOrCreateTransaction(object);
    edit->setModelChanged();
    return edit;
}

TransactionPtr openSavepoint(const ZBCOSAPI& object) {
    auto edit = TransactionManager::getInstance().createTransaction(object);
    edit->setModelChanged();
    return edit;
}

void pushUndo(const ZBCOSAPI& object, UndoFunction undo, const Description& description) {
    TransactionManager::getInstance().push(object, std::move(undo), description);
}

void pushEvent(const ZBCOSAPI& object, std::unique_ptr<TransactionFramework::EventInfo> record) {
    TransactionManager::getInstance().push(object, std::move(record));
}

void pushPropertyChanged(const ZBCOSAPI& object, std::string_view property) {
    pushRecord<TransactionFramework::PropertyChanged>(object, std::string(property), true);
}

void pushPropertyUndo(ZBCOSAPI& object, std::string_view property, const Description& description) {
    TransactionManager::getInstance().push(object, TransactionManager::createUndoFcnAndEvent(object, property),
                                           description);
}

bool isHeard(const ZBCOSAPI& object) {
    // The flag is read just where the undo key is exactly a `Model`; with any other key the object
    // counts as heard.
    const ZBCOSAPI& key = *object.getUndoKey();
    return typeid(key) != typeid(Model) || static_cast<const Model&>(key).getSendEvents();
}

void pushRebuildSymbolTable(Model& model, const char16_t* caller) {
    pushUndo(model, getRebuildSymbolTableLambda(model, caller), {u"Called getRebuildSymbolTableLambda in ", caller});
}

void pushDeferredRebuildSymbolTable(Model& model, const char16_t* caller) {
    pushUndo(model, getDeferredRebuildSymbolTableLambda(model, caller),
             {u"Called getDeferredRebuildSymbolTableLambda in ", caller});
}

void withSymbolTableRebuild(Model& model, const char16_t* caller, FunctionRef<void()> change) {
    auto edit = openTransaction(model);
    // Closures run in reverse order of their pushing. An undo thus starts with the deferred one,
    // takes back the change, and ends here with the table acting as rebuilt.
    pushRebuildSymbolTable(model, caller);
    // If this throws, the deferred push and the commit are skipped, and `edit` is dropped
    // uncommitted.
    change();
    pushDeferredRebuildSymbolTable(model, caller);
    edit->commit();
}

NameClash parseMoveOrCopyOption(const std::u16string& option) {
    if (fl::i18n::equalsIgnoringCase(option, u"strict")) return NameClash::Strict;
    if (fl::i18n::equalsIgnoringCase(option, u"force")) return NameClash::Force;
    // `qelError` must leave by an exception, as no value is returned after it.
    qelError("Velorin:InvalidMoveOrCopyMethodOption", bmodel::InvalidMoveOrCopyMethodOption(option));
}

}  // namespace qelcos
