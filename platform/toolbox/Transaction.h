#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "toolbox/EventInfo.h"

namespace qelcos::TransactionFramework {

/// Restores an earlier state. What it pushes while it runs becomes the opposite step. It runs at most once.
using UndoFunction = std::function<void()>;
using UndoFunctionAndEvent = std::pair<UndoFunction, std::unique_ptr<EventInfo>>;

enum class Mode { Normal = 0, Undo = 1, Redo = 2 };

/// The text of a closure, in pieces. Only a history shows it, so the pieces are joined only where one keeps it,
/// and an edit without a history builds no text. It refers to its pieces: make it for one call, never keep it.
class Description {
public:
    static constexpr std::size_t kMaxPieces = 5;

    Description(const char16_t* text) : Description(std::u16string_view(text)) {}
    Description(const std::u16string& text) : Description(std::u16string_view(text)) {}
    Description(std::u16string_view text) : pieces_{text}, count_(1) {}

    /// At most `kMaxPieces`, joined in their order.
    Description(std::initializer_list<std::u16string_view> pieces);

    std::u16string join() const;

private:
    std::array<std::u16string_view, kMaxPieces> pieces_{};
    std::size_t count_;
};

class Frame;

/// Names one level of a frame. The serial number tells it from a later level at the same depth.
struct LevelId {
    std::size_t depth;
    std::uint64_t serial;
};

/// One level of the frame that is open on an undo key. Only the outermost commit makes a step and
/// delivers the records. A level dropped uncommitted rolls back to its own start.
class Transaction {
public:
    /// Only the level's owner rolls it back by being dropped.
    enum class Role { Owner, Sharer };

    Transaction(std::shared_ptr<Frame> frame, LevelId level, Role role);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// An empty closure is ignored.
    void push(UndoFunction undo, const Description& description);
    void push(std::unique_ptr<EventInfo> event);
    void push(UndoFunctionAndEvent undoAndEvent, const Description& description);

    /// Safe after the object, or its key, has been freed.
    void commit();

    /// True once the level has been closed, by a commit or by a rollback.
    bool isCommitted() const;

    /// `Undo` during a rollback too.
    Mode getMode() const;

    void setDescription(std::u16string_view description);

    /// Notes that the step changes what the model compiles to.
    void setModelChanged();

    /// Takes back the first closure pushed through this object, if there is one, without running it: the
    /// restore closure of a write whose setter refused.
    void withdrawFirstClosure();

private:
    friend void pushFocusEventLambdaIfNeeded(const std::shared_ptr<Transaction>&, const ZBCOSAPI&, std::u16string_view);

    std::shared_ptr<Frame> frame_;
    LevelId level_;
    Role role_;
    std::optional<std::size_t> firstClosure_;
};

using TransactionPtr = std::shared_ptr<Transaction>;

/// Has undoing and redoing the step announce a `FocusEvent` for the object's type; once for each frame.
void pushFocusEventLambdaIfNeeded(const TransactionPtr& transaction, const ZBCOSAPI& object,
                                  std::u16string_view description);

}  // namespace qelcos::TransactionFramework
