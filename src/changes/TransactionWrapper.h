#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "toolbox/Transaction.h"
#include "toolbox/ZBCOSAPI.h"

namespace qelcos {

class ModelComponent;

/// Lets scripts open transactions and work the undo history. A component stands for the history of its
/// model; a null one raises "Velorin:InvalidObject".
class TransactionWrapper final : public ZBCOSAPI {
public:
    explicit TransactionWrapper(TransactionFramework::TransactionPtr transaction = nullptr)
        : transaction_(std::move(transaction)) {}

    const char* getType() const override { return "transaction"; }

    /// A new transaction, which rolls back if the wrapper goes before it is committed.
    static std::unique_ptr<TransactionWrapper> create(const ModelComponent* component);

    /// Shares the transaction that is open. The wrapper is empty when there is none.
    static std::unique_ptr<TransactionWrapper> getOpenTransaction(const ModelComponent* component);

    /// Undoing the step calls the function handle; an error of that call does not stop the undo.
    /// This and `commit` raise "Velorin:undo:notOpen" unless the transaction is open.
    void push(kxArray functionHandle);
    void commit();
    void setDescription(const std::u16string& description);

    /// Each raises when there is nothing for it to do.
    static void undo(const ModelComponent* component);
    static void redo(const ModelComponent* component);
    static void addstack(const ModelComponent* component);
    static void removestack(const ModelComponent* component);

    static std::tuple<bool, bool> hasUndoRedo(const ModelComponent* component);
    static std::tuple<double, double> getUndoRedoStackSize(const ModelComponent* component);
    static std::tuple<double, double> getUndoRedoFrameSize(const ModelComponent* component);
    static double getUndoIndex(const ModelComponent* component);
    static void printstack();

    static double getMaxStackSize();

    /// Rounds down, and takes anything beyond the largest count as that. Refuses NaN and negative numbers.
    static void setMaxStackSize(double steps);

private:
    TransactionFramework::Transaction& requireOpenTransaction() const;

    TransactionFramework::TransactionPtr transaction_;
};

}  // namespace qelcos
