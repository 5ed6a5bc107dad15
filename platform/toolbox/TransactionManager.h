#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "adt/ScopedValue.h"
#include "toolbox/Transaction.h"

namespace qelcos::TransactionFramework {

struct UndoRedoStatus {
    /// Whether the two flags differ from what they were before the batch.
    bool changed = false;
    bool hasUndo = false;
    bool hasRedo = false;
};

class EventListener {
public:
    virtual ~EventListener() = default;

    /// Called for each outermost commit, undo and redo whose key is still alive, with the records in the
    /// order they were pushed. `mode` is "undo", "redo" or empty.
    virtual void handleEvents(const ZBCOSAPI* key, std::span<const std::unique_ptr<EventInfo>> records,
                              const std::u16string& mode, UndoRedoStatus status) = 0;
};

/// The open frames and the undo histories. Every call maps its object through `getUndoKey()`.
class TransactionManager {
public:
    /// Frames opened while one lives make no step and deliver no record.
    class UnrecordedScope {
    public:
        UnrecordedScope();

    private:
        ScopedValue<int> count_;
    };

    static TransactionManager& getInstance();

    TransactionPtr createTransaction(const ZBCOSAPI& object, Warnings warnings = Warnings::HeldUntilCommit);

    /// For an edit nested in another: joins the innermost level when `Frame::canJoin` allows, as that level then
    /// takes back whatever a refusal inside would take back. Opens a level of its own otherwise.
    TransactionPtr joinOrCreateTransaction(const ZBCOSAPI& object);

    /// Shares the innermost open level, and neither delays nor causes its rollback. Null when none is open.
    TransactionPtr getOpenTransaction(const ZBCOSAPI& object);

    /// The mode of the open frame; `Normal` when none is open.
    Mode getMode(const ZBCOSAPI& object) const;

    /// True while any level is being rolled back. Warnings and web events are muted then.
    bool isRollingBack() const;

    /// These join the open frame; with none open each is a transaction of its own. The closures are taken by
    /// reference, as each move of one on its way to the frame is a call.
    void push(const ZBCOSAPI& object, UndoFunction&& undo, const Description& description);
    void push(const ZBCOSAPI& object, std::unique_ptr<EventInfo> event);
    void push(const ZBCOSAPI& object, UndoFunctionAndEvent&& undoAndEvent, const Description& description);

    /// The same as opening a transaction that changes the model, pushing the pair and committing, without a
    /// level of its own.
    void pushModelChange(const ZBCOSAPI& object, UndoFunctionAndEvent&& undoAndEvent, const Description& description);

    /// A closure that gives the property its present value again. Empty for a child list. When it runs it
    /// pushes its inverse, calls the bare setter, and pushes a `PropertyChanged` if the property is
    /// observable or `withEvent` is set. It reaches the object through an `ObjectRef`.
    static UndoFunction createUndoFcn(ZBCOSAPI& object, const kcos::COSPropInfo& property, bool withEvent);
    static UndoFunction createUndoFcn(ZBCOSAPI& object, std::string_view property);
    static UndoFunctionAndEvent createUndoFcnAndEvent(ZBCOSAPI& object, std::string_view property);

    /// A key has a history only between `addObject` and `removeObject`.
    void addObject(const ZBCOSAPI& object);
    void removeObject(const ZBCOSAPI& object);
    bool hasObject(const ZBCOSAPI& object) const;

    /// These two and `removeObject` raise while a frame is open on the key.
    void undo(const ZBCOSAPI& object);
    void redo(const ZBCOSAPI& object);
    bool hasUndo(const ZBCOSAPI& object) const;
    bool hasRedo(const ZBCOSAPI& object) const;

    /// Steps on the undo and the redo stack; closures in the top step of each; undo steps.
    std::tuple<double, double> getUndoRedoStackSize(const ZBCOSAPI& object) const;
    std::tuple<double, double> getUndoRedoFrameSize(const ZBCOSAPI& object) const;
    double undoIndex(const ZBCOSAPI& object) const;

    std::uint64_t getObjectMaxStackSize() const;
    void setObjectMaxStackSize(std::uint64_t steps);
    void printStacks() const;

    void registerEventListener(std::shared_ptr<EventListener> listener);
    void unregisterEventListener(const std::shared_ptr<EventListener>& listener);

    /// For a key that is being destroyed: its history goes and its open frame is dead, closures unrun.
    void forgetKey(const ZBCOSAPI& key) noexcept;

private:
    friend class Frame;
    struct State;

    TransactionManager();
    ~TransactionManager();

    const std::shared_ptr<Frame>& findOpenFrame(const ZBCOSAPI* key) const;
    std::shared_ptr<Frame> openFrame(const ZBCOSAPI* key, Mode mode);
    TransactionPtr openLevel(const ZBCOSAPI* key, std::shared_ptr<Frame> frame, Warnings warnings);
    void errorIfFrameIsOpen(const ZBCOSAPI* key, std::string_view action) const;
    void replay(const ZBCOSAPI* key, Mode mode);

    /// Files the step of a frame whose last level has been committed, and delivers its records.
    void finish(Frame& frame);
    void deliver(Frame& frame, UndoRedoStatus status);
    void retire(const Frame& frame) noexcept;
    void forgetEverything() noexcept;

    std::unique_ptr<State> state_;
};

}  // namespace qelcos::TransactionFramework
