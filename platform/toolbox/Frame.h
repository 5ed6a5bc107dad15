#pragma once

#include <boost/container/small_vector.hpp>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/Errors.h"
#include "toolbox/Transaction.h"

namespace qelcos::TransactionFramework {

/// What one undo or redo runs.
struct Step {
    struct Closure {
        UndoFunction run;
        /// The description, in `texts`.
        std::uint32_t textBegin = 0;
        std::uint32_t textLength = 0;
    };

    /// The frame records into it directly, so that filing the step moves nothing.
    boost::container::small_vector<Closure, 0> closures;
    /// The descriptions of the closures, back to back: one block for all of them.
    std::u16string texts;
    std::u16string description;
    bool modelChanged = false;

    std::u16string_view describe(const Closure& closure) const {
        return std::u16string_view(texts).substr(closure.textBegin, closure.textLength);
    }

    /// Empties the step and keeps its room. Only for a step that nothing else reaches: the closures' destructors
    /// may come back to the framework.
    void clear() noexcept {
        closures.clear();
        texts.clear();
        description.clear();
        modelChanged = false;
    }
};

/// Everything that the open transactions of one undo key have recorded. Internal to the framework.
///
/// Running or destroying a closure may re-enter the framework, drop the last `Transaction` or free the
/// key. So the frame is put in order before either, and whoever calls it holds a share of it.
class Frame {
public:
    /// What becomes of the records when the outermost level is committed.
    enum class Fate {
        Delivered,
        /// Opened as a side effect of a rollback, a copy, a load or the key's destruction: no step and no event.
        Discarded,
        /// The key is gone.
        Dead
    };

    /// `step` is an empty one to record into, for a key with a history; null for one without.
    Frame(const ZBCOSAPI* key, Mode mode, Fate fate, std::unique_ptr<Step> step);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    const ZBCOSAPI* getKey() const { return key_; }
    Mode getMode() const { return mode_; }
    Fate getFate() const { return fate_; }
    bool isOpen() const { return !levels_.empty(); }
    bool isOpen(LevelId level) const {
        return level.depth < levels_.size() && levels_[level.depth].serial == level.serial;
    }
    LevelId getInnermostLevel() const { return {levels_.size() - 1, levels_.back().serial}; }
    /// What closed a level that is closed; `Itself` also for one that was never opened here.
    Closer getCloser(LevelId level) const;
    static bool isAnyRollingBack();

    LevelId openLevel(Warnings warnings = Warnings::HeldUntilCommit);
    /// Whether a nested edit may run in the innermost level rather than in one of its own.
    bool canJoin() const;
    /// What a nested edit that joins a level holds: no block and no level of its own.
    Transaction& joiner() { return joiner_; }
    void commit(LevelId level);
    void rollBack(LevelId level) noexcept;

    /// Runs the closures of `step` in reverse, in an outermost level that is closed afterwards whatever happens.
    void replay(const Step& step);

    /// Gives the closure's position, or nothing when it was dropped.
    std::optional<std::size_t> push(UndoFunction&& undo, const Description& description);
    void push(std::unique_ptr<EventInfo> event);
    void pushFocusOnce(std::string focus, std::u16string_view description);
    void withdraw(std::size_t position);
    void setDescription(std::u16string_view description) {
        if (step_) describeStep(description);
    }
    void setModelChanged() { modelChanged_ = true; }

    /// Only a history ever shows descriptions, so without one they are not copied.
    void keepDescriptions();
    /// Whether the frame has kept descriptions, which only a key with a history has it do.
    bool keepsDescriptions() const { return keepsDescriptions_; }

    bool hasClosures() const { return step_ ? !step_->closures.empty() : !ownClosures_.empty(); }
    std::unique_ptr<Step> takeStep();
    std::vector<std::unique_ptr<EventInfo>> takeRecords() { return std::exchange(records_, {}); }

    /// An empty vector whose room the records may use, if they have less.
    void giveRoomForRecords(std::vector<std::unique_ptr<EventInfo>>&& room) {
        if (room.capacity() > records_.capacity() && records_.empty()) records_ = std::move(room);
    }

    /// Destroys the closures that no history took, in place. Only for a frame that is closed for good.
    void dropClosures() noexcept { closures().clear(); }

    /// Destroys the closures unrun and drops every later push.
    void kill() noexcept;

private:
    /// How much the frame held when a level was opened. What the level's work warns of waits in its hold: it
    /// goes on when the level is committed, and is forgotten when the level is rolled back.
    struct Level {
        std::uint64_t serial;
        std::size_t closures;
        std::size_t records;
        bool hadFocus;
        tessal::WarningHold warnings;  // 0 for a level that holds none
        /// Where its warnings begin in `warnings`, for a level that keeps them in the hold of the level around it;
        /// `kOwnHold` for one that has a hold of its own.
        std::size_t heldFrom;
        /// The `Savepoint` that was innermost when it was opened; `kNotJoined` for a level that holds no warnings.
        std::uint64_t savepoint;
    };

    static constexpr std::uint64_t kNotJoined = std::numeric_limits<std::uint64_t>::max();

    static constexpr std::size_t kOwnHold = std::numeric_limits<std::size_t>::max();

    static constexpr std::size_t kNoDepth = std::numeric_limits<std::size_t>::max();

    bool acceptsPushes() const { return isOpen() && fate_ != Fate::Dead; }
    /// Where the closures of the step being recorded go.
    boost::container::small_vector_base<Step::Closure>& closures() {
        if (step_) return step_->closures;
        return ownClosures_;
    }
    /// Closes the levels inside `depth`, which its commit or rollback takes along.
    void closeInnerLevels(std::size_t depth, Closer closer);
    void describeStep(std::u16string_view description);
    std::vector<Step::Closure> takeClosuresFrom(std::size_t position);
    void undoLevel(std::size_t depth) noexcept;
    /// Closes the levels from `depth` inwards, the innermost first, passing on or forgetting their warnings.
    void closeLevelsFrom(std::size_t depth, bool stands) noexcept;

    const ZBCOSAPI* key_;
    Mode mode_;
    Fate fate_;
    bool hasFocus_ = false;
    /// The closures of a step that no history files. They fit in place: adding a reaction pushes five or six,
    /// and a block for them would be taken and freed again at every such call.
    boost::container::small_vector<Step::Closure, 8> ownClosures_;
    bool modelChanged_ = false;
    /// The step being recorded, closures and descriptions, where a history is to file it as it is.
    std::unique_ptr<Step> step_;
    bool keepsDescriptions_;
    std::vector<std::unique_ptr<EventInfo>> records_;

    /// An edit nests a handful of levels; room for them in place spares a block for each frame.
    boost::container::small_vector<Level, 8> levels_;
    std::uint64_t lastSerial_ = 0;
    /// The levels that were still open when one around them closed. Only scripts leave a level open so, and
    /// they are told which it was.
    std::vector<std::pair<std::uint64_t, Closer>> closedByOuter_;

    Transaction joiner_{*this};

    /// While closures run, this many outer levels cannot be closed by them.
    std::size_t pinnedLevels_ = 0;

    /// The outermost pinned level whose owner has been dropped; it is rolled back once it is free.
    std::size_t abandonedDepth_ = kNoDepth;
};

}  // namespace qelcos::TransactionFramework
