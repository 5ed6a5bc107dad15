/*
 * Carries the scripts' calls on transactions and undo stacks over to the shared TransactionManager
 * and turns misuse into script errors. A wrapper shares one transaction or holds none; `push` and
 * `commit` reach it through `requireOpenTransaction`, which raises with the reason when it can no
 * longer be used. The static calls keep no state of their own: those given a component refuse null
 * through `require`, and undoing, redoing, adding and removing a stack first ask the manager
 * whether that is possible.
 */
#include "changes/TransactionWrapper.h"

#include <limits>

#include "changes/ChangeMessages.h"
#include "core/ModelComponent.h"
#include "host/Functions.h"
#include "toolbox/TransactionManager.h"

namespace Velorin::bmodel {
CATALOGUE_MESSAGE(InvalidMaxStackSize, "An undo stack cannot be limited to {0} steps. Give a number from 0 to Inf.");
}  // namespace Velorin::bmodel

namespace qelcos {
namespace {

TransactionFramework::TransactionManager& manager() { return TransactionFramework::TransactionManager::getInstance(); }

// Callers that have passed their pointer through here may dereference it afterwards. `undo`,
// `redo`, `addstack` and `removestack` rely on this: the check on their first line also rules out
// null for the `*component` on their last.
const ModelComponent& require(const ModelComponent* component) {
    if (!component) qelError("Velorin:InvalidObject", bmodel::InvalidObject(u"an empty value"));
    return *component;
}

// Runs as the undo step that `push` records. The savepoint lives inside the `try`, so it has ended
// before any of the handlers below is entered.
void callIgnoringErrors(const kxArray& functionHandle) {
    try {
        const TransactionFramework::Savepoint savepoint;
        inCallFcn("feval", 0, {functionHandle});
    } catch (const Orvane::lxe::DebugQuitException&) {
        // This type and the next are passed on, and must be caught ahead of `catch (...)`, which
        // would swallow them like a mistake of the script.
        throw;
    } catch (const Orvane::System::InterruptException&) {
        throw;
    } catch (...) {
        // A script's mistake must not leave the rest of the step undone by half.
    }
}

// A script's mistakes, not the library's: the wrapper never had a transaction, or outlived it.
[[noreturn]] void raiseNoneOpen() { qelError("Velorin:undo:notOpen", bmodel::NoTransactionWasOpen()); }
// `qelError` does not return, so the first match decides, and the last line serves every closer
// not tested above it.
[[noreturn]] void raiseClosed(TransactionFramework::Closer closer) {
    using enum TransactionFramework::Closer;
    if (closer == OuterCommit) qelError("Velorin:undo:notOpen", bmodel::TransactionCommittedByOuter());
    if (closer == OuterRollback) qelError("Velorin:undo:notOpen", bmodel::TransactionRolledBackByOuter());
    qelError("Velorin:undo:notOpen", bmodel::TransactionCommitted());
}

}  // namespace

std::unique_ptr<TransactionWrapper> TransactionWrapper::create(const ModelComponent* component) {
    return std::make_unique<TransactionWrapper>(
        manager().createTransaction(require(component), TransactionFramework::Warnings::ShownAtOnce));
}

std::unique_ptr<TransactionWrapper> TransactionWrapper::getOpenTransaction(const ModelComponent* component) {
    // A null pointer from the manager is wrapped all the same. The script then gets its error from
    // the first `push`, `commit` or `setDescription`, not from this call.
    return std::make_unique<TransactionWrapper>(manager().getOpenTransaction(require(component)));
}

TransactionFramework::Transaction& TransactionWrapper::requireOpenTransaction() const {
    if (!transaction_) raiseNoneOpen();
    // A transaction that an outer one ended, even by rolling back, is reported by `isCommitted`
    // too; the closer tells these cases apart.
    if (transaction_->isCommitted()) raiseClosed(transaction_->getCloser());
    return *transaction_;
}

void TransactionWrapper::push(kxArray functionHandle) {
    // The closure holds the handle by value, so the function stays available for as long as the
    // step is kept.
    requireOpenTransaction().push([handle = std::move(functionHandle)] { callIgnoringErrors(handle); },
                                  u"Tessal-language undo function");
}

void TransactionWrapper::commit() {
    // A listener may delete this wrapper while the commit is being announced.
    const auto keepAlive = transaction_;
    requireOpenTransaction().commit();
}

void TransactionWrapper::setDescription(const std::u16string& description) {
    // Only an empty wrapper is refused. Unlike `push`, this call still goes through to a
    // transaction that has been committed.
    if (!transaction_) raiseNoneOpen();
    transaction_->setDescription(description);
}

void TransactionWrapper::undo(const ModelComponent* component) {
    if (!manager().hasUndo(require(component))) {
        qelError("Velorin:undo:noUndo", bmodel::PlaceholderMessage("Nothing to undo."));
    }
    manager().undo(*component);
}

void TransactionWrapper::redo(const ModelComponent* component) {
    if (!manager().hasRedo(require(component))) {
        qelError("Velorin:undo:noRedo", bmodel::PlaceholderMessage("Nothing to redo."));
    }
    manager().redo(*component);
}

void TransactionWrapper::addstack(const ModelComponent* component) {
    if (manager().hasObject(require(component))) {
        qelError("Velorin:undo:hasStack", bmodel::PlaceholderMessage("Object already has an undo stack."));
    }
    manager().addObject(*component);
}

void TransactionWrapper::removestack(const ModelComponent* component) {
    if (!manager().hasObject(require(component))) {
        qelError("Velorin:undo:noStack", bmodel::PlaceholderMessage("Object does not have an undo stack."));
    }
    manager().removeObject(*component);
}

std::tuple<bool, bool> TransactionWrapper::hasUndoRedo(const ModelComponent* component) {
    const ModelComponent& object = require(component);
    return {manager().hasUndo(object), manager().hasRedo(object)};
}

std::tuple<double, double> TransactionWrapper::getUndoRedoStackSize(const ModelComponent* component) {
    return manager().getUndoRedoStackSize(require(component));
}

std::tuple<double, double> TransactionWrapper::getUndoRedoFrameSize(const ModelComponent* component) {
    return manager().getUndoRedoFrameSize(require(component));
}

double TransactionWrapper::getUndoIndex(const ModelComponent* component) {
    return manager().undoIndex(require(component));
}

void TransactionWrapper::printstack() { manager().printStacks(); }

// A double cannot hold 2^64 - 1, so the largest count reads as 2^64. `setMaxStackSize` takes that
// number back as the largest count.
double TransactionWrapper::getMaxStackSize() { return static_cast<double>(manager().getObjectMaxStackSize()); }

void TransactionWrapper::setMaxStackSize(double steps) {
    // Written as a negation because every comparison with NaN is false: `steps < 0` would let NaN
    // through.
    if (!(steps >= 0)) qelError("Velorin:undo:invalidMaxStackSize", bmodel::InvalidMaxStackSize(steps));
    constexpr auto kLargest = std::numeric_limits<std::uint64_t>::max();
    // The largest count becomes 2^64 as a double, so the strict comparison admits just the values
    // that the cast can represent; casting a larger one would be undefined. Thus 2.9 gives 2,
    // while 2^64 and Inf give the largest count.
    const bool fits = steps < static_cast<double>(kLargest);
    manager().setObjectMaxStackSize(fits ? static_cast<std::uint64_t>(steps) : kLargest);
}

}  // namespace qelcos
