#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "toolbox/EventInfo.h"

namespace qelcos::TransactionFramework {

/// Restores an earlier state. What it pushes while it runs becomes the opposite step. It runs at most once.
using UndoFunction = std::function<void()>;
using UndoFunctionAndEvent = std::pair<UndoFunction, std::unique_ptr<EventInfo>>;

enum class Mode { Normal = 0, Undo = 1, Redo = 2 };

/// One level of the frame that is open on an undo key. Only the outermost commit makes a step and
/// delivers the records. A level dropped uncommitted rolls back to its own start.
class Transaction {
public:
    ~Transaction();

    /// An empty closure is ignored.
    void push(UndoFunction undo, std::u16string description);
    void push(std::unique_ptr<EventInfo> event);
    void push(UndoFunctionAndEvent undoAndEvent, std::u16string description);

    /// Safe after the object, or its key, has been freed.
    void commit();
    bool isCommitted() const;

    /// `Undo` during a rollback too.
    Mode getMode() const;

    void setDescription(std::u16string description);

    /// Notes that the step changes what the model compiles to.
    void setModelChanged();

    /// Takes back the closure pushed last on this level before any inner level, without running it: the
    /// restore closure of a write whose setter refused.
    void withdrawFirstClosure();
};

using TransactionPtr = std::shared_ptr<Transaction>;

/// Has undoing and redoing the step announce a `FocusEvent` for the object's type; once for each frame.
void pushFocusEventLambdaIfNeeded(const TransactionPtr& transaction, const ZBCOSAPI& object,
                                  std::u16string description);

}  // namespace qelcos::TransactionFramework
