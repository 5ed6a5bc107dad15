#pragma once

#include <string>
#include <string_view>

#include "core/FunctionRef.h"
#include "toolbox/Transaction.h"

/// The ceremony that every edit shares.
namespace qelcos {

class Model;

using TransactionFramework::Description;
using TransactionFramework::TransactionPtr;
using TransactionFramework::UndoFunction;

/// Opens a transaction on the object, or joins the one open on its model. Dropped uncommitted, it rolls back; one
/// that has joined an edit around it rolls back with that edit, as the refusal that dropped it goes on out to it.
/// Where a refusal is caught and the work goes on, a `TransactionFramework::Savepoint` inside the `try` gives each
/// edit there a level of its own.
TransactionPtr openTransaction(const ZBCOSAPI& object);

/// Always opens a level of its own, for an edit that rolls back by itself and then goes on, or whose rollback must
/// come before other work that undoes it.
TransactionPtr openSavepoint(const ZBCOSAPI& object);

/// These join the transaction that is open on the object's undo key.
void pushUndo(const ZBCOSAPI& object, UndoFunction undo, const Description& description);
void pushEvent(const ZBCOSAPI& object, std::unique_ptr<TransactionFramework::EventInfo> record);
void pushPropertyChanged(const ZBCOSAPI& object, std::string_view property);

/// Records the property's present value for undo, and announces the change that is about to follow.
void pushPropertyUndo(ZBCOSAPI& object, std::string_view property, const Description& description);

/// False when no one can hear of a change of this object, because its model's "SendEvents" is off. Work
/// whose only effect is a record may then be skipped.
bool isHeard(const ZBCOSAPI& object);

/// Pushes a `Record` about the object, if it would be heard.
template <class Record, class Object, class... Arguments>
void pushRecord(const Object& object, Arguments&&... arguments) {
    if (isHeard(object)) pushEvent(object, std::make_unique<Record>(&object, std::forward<Arguments>(arguments)...));
}

/// A closure that runs `action(object)`, unless the object has been freed by then.
template <class T, class Action>
UndoFunction undoOn(T& object, Action action) {
    return [target = ObjectRef<T>(object), action = std::move(action)]() mutable {
        if (T* live = target.get()) action(*live);
    };
}

/// A closure that calls the setter with the value.
template <class T, class Setter, class Value>
UndoFunction restoreValue(T& object, Setter setter, Value value) {
    return undoOn(object, [setter, value = std::move(value)](T& live) mutable { (live.*setter)(std::move(value)); });
}

/// Runs `change` between two closures that have the symbol table act as rebuilt last in every undo and redo of
/// the step, in one transaction on the model. They repair nothing: each closure leaves the table right. `caller`
/// names the edit; a literal, as every replay of the step reads it.
void withSymbolTableRebuild(Model& model, const char16_t* caller, FunctionRef<void()> change);

/// The two pushes of `withSymbolTableRebuild`, for an edit that holds a transaction on the model already: the
/// first before its other closures, the deferred one after them.
void pushRebuildSymbolTable(Model& model, const char16_t* caller);
void pushDeferredRebuildSymbolTable(Model& model, const char16_t* caller);

/// What a copy or a move does about a name that is taken: refuse, or choose a free one.
enum class NameClash { Strict, Force };

/// "strict" or "force" in any letter case; any other word raises.
NameClash parseMoveOrCopyOption(const std::u16string& option);

}  // namespace qelcos
