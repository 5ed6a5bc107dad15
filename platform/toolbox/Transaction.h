#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "adt/ScopedValue.h"
#include "toolbox/EventInfo.h"

namespace qelcos::TransactionFramework {

/// Restores an earlier state. What it pushes while it runs becomes the opposite step. It runs at most once.
///
/// A `std::function<void()>` with room in place for the closures that edits make: every edit makes a few, and
/// most keep no more than a reference to an object and a word or two, which would otherwise each take a block.
class UndoFunction {
public:
    static constexpr std::size_t kRoom = 48;

    UndoFunction() noexcept = default;
    UndoFunction(std::nullptr_t) noexcept {}

    template <class F, class Stored = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Stored, UndoFunction> && std::is_invocable_v<Stored&>>>
    UndoFunction(F&& function) {
        // An empty `std::function` or a null pointer stays empty.
        if constexpr (std::is_constructible_v<bool, const Stored&>) {
            if (!static_cast<bool>(function)) return;
        }
        if constexpr (fitsInPlace<Stored>()) {
            ::new (static_cast<void*>(room_)) Stored(std::forward<F>(function));
            ops_ = &kInPlace<Stored>;
        } else {
            ::new (static_cast<void*>(room_)) Stored*(new Stored(std::forward<F>(function)));
            ops_ = &kOnHeap<Stored>;
        }
    }

    UndoFunction(const UndoFunction& other) : ops_(nullptr) {
        if (other.ops_) other.ops_->copy(other.room_, room_);
        ops_ = other.ops_;
    }
    UndoFunction(UndoFunction&& other) noexcept : ops_(std::exchange(other.ops_, nullptr)) {
        if (ops_) ops_->move(other.room_, room_);
    }
    UndoFunction& operator=(const UndoFunction& other) {
        if (this != &other) *this = UndoFunction(other);
        return *this;
    }
    UndoFunction& operator=(UndoFunction&& other) noexcept {
        if (this != &other) {
            reset();
            if ((ops_ = std::exchange(other.ops_, nullptr))) ops_->move(other.room_, room_);
        }
        return *this;
    }
    UndoFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    ~UndoFunction() { reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    void operator()() const {
        if (!ops_) throw std::bad_function_call();
        ops_->call(room_);
    }

private:
    struct Ops {
        void (*call)(void* stored);
        void (*copy)(const void* from, void* to);
        /// Leaves `from` destroyed.
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void* stored) noexcept;
    };

    template <class F>
    static constexpr bool fitsInPlace() {
        // NOLINTNEXTLINE(misc-redundant-expression): the check reads the sizes of one instantiation as constants.
        return sizeof(F) <= kRoom && alignof(F) <= alignof(void*) && std::is_nothrow_move_constructible_v<F>;
    }

    template <class F>
    static constexpr Ops kInPlace{[](void* stored) { (*static_cast<F*>(stored))(); },
                                  [](const void* from, void* to) { ::new (to) F(*static_cast<const F*>(from)); },
                                  [](void* from, void* to) noexcept {
                                      ::new (to) F(std::move(*static_cast<F*>(from)));
                                      static_cast<F*>(from)->~F();
                                  },
                                  [](void* stored) noexcept { static_cast<F*>(stored)->~F(); }};

    template <class F>
    static constexpr Ops kOnHeap{
        [](void* stored) { (**static_cast<F**>(stored))(); },
        [](const void* from, void* to) { ::new (to) F*(new F(**static_cast<F* const*>(from))); },
        [](void* from, void* to) noexcept { ::new (to) F*(*static_cast<F**>(from)); },
        [](void* stored) noexcept { delete *static_cast<F**>(stored); }};

    void reset() noexcept {
        if (const Ops* ops = std::exchange(ops_, nullptr)) ops->destroy(room_);
    }

    alignas(void*) mutable unsigned char room_[kRoom];
    const Ops* ops_ = nullptr;
};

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

    std::span<const std::u16string_view> pieces() const { return {pieces_.data(), count_}; }

private:
    std::array<std::u16string_view, kMaxPieces> pieces_{};
    std::size_t count_;
};

class Frame;

/// Whether a level keeps back what is warned of inside it until it stands. An edit's level does, so that a
/// refused edit warns of nothing it took back. A script's own transaction does not: each statement in it is an
/// edit that stands or is refused by itself, and warns as it runs.
enum class Warnings { HeldUntilCommit, ShownAtOnce };

/// What closed a level: its own commit or rollback, or that of a level around it.
enum class Closer { Itself, OuterCommit, OuterRollback };

/// Names one level of a frame. The serial number tells it from a later level at the same depth.
struct LevelId {
    std::size_t depth;
    std::uint64_t serial;
};

/// While one lives, an edit on a key whose frame is open opens a level of its own rather than joining the one that is
/// open, so that a refusal caught inside takes back that edit alone. Wherever a failure that may come from an edit
/// is caught and the work goes on, one belongs inside the `try`: elsewhere a refusal reaches a level that takes
/// everything back anyway.
class Savepoint {
public:
    Savepoint();

private:
    ScopedValue<std::uint64_t> current_;
};

/// One level of the frame that is open on an undo key. Only the outermost commit makes a step and
/// delivers the records. A level dropped uncommitted rolls back to its own start.
class Transaction {
public:
    /// Only the level's owner rolls it back by being dropped, and only the owner's commit or a sharer's closes it. A
    /// joiner is a nested edit that runs in the level of the edit around it: that level stands or falls as a whole.
    enum class Role { Owner, Sharer, Joiner };

    Transaction(std::shared_ptr<Frame> frame, LevelId level, Role role);
    /// The joiner that a frame keeps for every edit that joins one of its levels: it holds no state of its own, and
    /// so nothing to withdraw. Those who hold it hold a share of the frame.
    explicit Transaction(Frame& frame);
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

    /// Once the level is closed: whether that was done to it, or to a level around it that took it along.
    Closer getCloser() const;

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

    /// Empty in the frame's own joiner, which the frame holds.
    std::shared_ptr<Frame> share_;
    Frame* frame_;
    LevelId level_;
    Role role_;
    std::optional<std::size_t> firstClosure_;
};

using TransactionPtr = std::shared_ptr<Transaction>;

/// Has undoing and redoing the step announce a `FocusEvent` for the object's type; once for each frame.
void pushFocusEventLambdaIfNeeded(const TransactionPtr& transaction, const ZBCOSAPI& object,
                                  std::u16string_view description);

}  // namespace qelcos::TransactionFramework
