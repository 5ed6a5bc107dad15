#include "toolbox/Frame.h"

#include <algorithm>

#include "host/Errors.h"
#include "toolbox/TransactionManager.h"

namespace qelcos::TransactionFramework {
namespace {

int runningRollbacks = 0;

std::uint64_t currentSavepoint = 0;
std::uint64_t lastSavepoint = 0;

}  // namespace

// Numbered rather than counted, so that a level opened under one savepoint is never taken for one opened under a
// later one at the same depth.
Savepoint::Savepoint() : current_(currentSavepoint, ++lastSavepoint) {}

Frame::Frame(const ZBCOSAPI* key, Mode mode, Fate fate, std::unique_ptr<Step> step)
    : key_(key), mode_(mode), fate_(fate), step_(std::move(step)), keepsDescriptions_(step_ != nullptr) {}

Frame::~Frame() { closeLevelsFrom(0, /*stands=*/false); }

bool Frame::isAnyRollingBack() { return runningRollbacks > 0; }

LevelId Frame::openLevel(Warnings warnings) {
    Level level{++lastSerial_, closures().size(), records_.size(), hasFocus_, 0, kOwnHold, kNotJoined};
    if (warnings == Warnings::HeldUntilCommit) {
        level.savepoint = currentSavepoint;
        // An edit nests a handful of levels, one right inside the other: each keeps back its warnings in the hold
        // of the level around it, which does what a hold of its own would do, for less.
        const auto shared = levels_.empty() ? std::nullopt : tessal::extendHold(levels_.back().warnings);
        if (shared) {
            level.warnings = levels_.back().warnings;
            level.heldFrom = *shared;
        } else {
            level.warnings = tessal::holdWarnings();
        }
    }
    levels_.push_back(level);
    return getInnermostLevel();
}

bool Frame::canJoin() const {
    // A refusal inside a nested edit goes on out to the edit around it, whose rollback takes back the nested work
    // too, in the same order. Its own level is needed only where that rollback would be seen on its own: under a
    // savepoint, while closures run (a rollback or a replay catches their failures, or keeps what they did), in a
    // script's transaction, whose statements stand or fall one by one, and where warnings would reach a receiver
    // opened after the level's hold, which would hear of them before the edit stands.
    if (levels_.empty() || mode_ != Mode::Normal || pinnedLevels_ > 0 || fate_ == Fate::Dead) return false;
    const Level& innermost = levels_.back();
    return innermost.savepoint == currentSavepoint && tessal::extendHold(innermost.warnings).has_value();
}

Closer Frame::getCloser(LevelId level) const {
    const auto closed = std::ranges::find(closedByOuter_, level.serial, &std::pair<std::uint64_t, Closer>::first);
    return closed == closedByOuter_.end() ? Closer::Itself : closed->second;
}

void Frame::closeInnerLevels(std::size_t depth, Closer closer) {
    for (std::size_t inner = depth + 1; inner < levels_.size(); ++inner) {
        closedByOuter_.emplace_back(levels_[inner].serial, closer);
    }
    closeLevelsFrom(depth + 1, /*stands=*/closer == Closer::OuterCommit);
}

void Frame::commit(LevelId level) {
    if (!isOpen(level) || level.depth < pinnedLevels_) return;
    if (level.depth + 1 < levels_.size()) closeInnerLevels(level.depth, Closer::OuterCommit);
    closeLevelsFrom(level.depth, /*stands=*/true);
    if (!isOpen()) TransactionManager::getInstance().finish(*this);
}

void Frame::rollBack(LevelId level) noexcept {
    if (!isOpen(level)) return;
    abandonedDepth_ = std::min(abandonedDepth_, level.depth);
    while (abandonedDepth_ != kNoDepth && abandonedDepth_ >= pinnedLevels_) {
        undoLevel(std::exchange(abandonedDepth_, kNoDepth));
    }
    // An outer level that is still waiting must not hold up this one.
    if (isOpen(level) && level.depth >= pinnedLevels_) undoLevel(level.depth);
    if (!isOpen()) TransactionManager::getInstance().retire(*this);
}

void Frame::closeLevelsFrom(std::size_t depth, bool stands) noexcept {
    for (; levels_.size() > depth; levels_.pop_back()) {
        const Level& level = levels_.back();
        // A committed level's warnings go on to what encloses it, which is mostly the level around it.
        if (stands) {
            try {
                if (level.heldFrom == kOwnHold) {
                    tessal::passOnWarnings(level.warnings);
                } else {
                    tessal::passOnWarningsFrom(level.warnings, level.heldFrom);
                }
            } catch (...) {
                // A handler that fails loses that warning, not the close.
            }
        } else if (level.heldFrom == kOwnHold) {
            tessal::dropWarnings(level.warnings);
        } else {
            tessal::dropWarningsFrom(level.warnings, level.heldFrom);
        }
    }
}

void Frame::undoLevel(std::size_t depth) noexcept {
    const Level start = levels_[depth];
    closeInnerLevels(depth, Closer::OuterRollback);
    const std::size_t pinnedBefore = std::exchange(pinnedLevels_, depth + 1);
    const Mode modeBefore = std::exchange(mode_, Mode::Undo);
    const tessal::WarningScope mute([](const tessal::Warning&) { return true; });
    ++runningRollbacks;

    for (auto closures = takeClosuresFrom(start.closures); !closures.empty(); closures.pop_back()) {
        if (fate_ == Fate::Dead) continue;
        try {
            const Savepoint savepoint;
            closures.back().run();
        } catch (...) {
            // The error that caused the rollback is the one to report, and the other closures still help.
        }
    }
    // What the closures pushed owns what they deleted, and those destructors may push again.
    while (closures().size() > start.closures) takeClosuresFrom(start.closures);
    records_.resize(std::min(records_.size(), start.records));

    --runningRollbacks;
    hasFocus_ = start.hadFocus;
    mode_ = modeBefore;
    pinnedLevels_ = pinnedBefore;
    closeLevelsFrom(depth, /*stands=*/false);
}

std::vector<Step::Closure> Frame::takeClosuresFrom(std::size_t position) {
    auto& closures = this->closures();
    const auto first = closures.begin() + std::min(position, closures.size());
    std::vector<Step::Closure> taken(std::make_move_iterator(first), std::make_move_iterator(closures.end()));
    closures.erase(first, closures.end());
    return taken;
}

void Frame::replay(const Step& step) {
    openLevel();
    pinnedLevels_ = 1;
    // Even a replay that fails stands as far as it went.
    try {
        for (std::size_t i = step.closures.size(); i > 0 && fate_ != Fate::Dead; --i) step.closures[i - 1].run();
    } catch (...) {
        closeLevelsFrom(0, /*stands=*/true);
        throw;
    }
    closeLevelsFrom(0, /*stands=*/true);
}

std::optional<std::size_t> Frame::push(UndoFunction&& undo, const Description& description) {
    if (!undo || !acceptsPushes()) return std::nullopt;
    if (!step_) {
        // Made in place, as moving a closure is a call.
        ownClosures_.emplace_back().run = std::move(undo);
        return ownClosures_.size() - 1;
    }
    // The text goes first: a closure whose pusher is told that it failed must not run.
    std::u16string& texts = step_->texts;
    const std::size_t begin = texts.size();
    for (const std::u16string_view piece : description.pieces()) texts.append(piece);
    Step::Closure& pushed = step_->closures.emplace_back();
    pushed.run = std::move(undo);
    pushed.textBegin = static_cast<std::uint32_t>(begin);
    pushed.textLength = static_cast<std::uint32_t>(texts.size() - begin);
    return step_->closures.size() - 1;
}

void Frame::push(std::unique_ptr<EventInfo> event) {
    if (event && acceptsPushes()) records_.push_back(std::move(event));
}

void Frame::pushFocusOnce(std::string focus, std::u16string_view description) {
    if (std::exchange(hasFocus_, true)) return;
    auto announce = [key = key_, focus = std::move(focus), text = std::u16string(description)] {
        if (Frame* replaying = TransactionManager::getInstance().findOpenFrame(key).get()) {
            replaying->push(std::make_unique<FocusEvent>(focus));
            replaying->pushFocusOnce(focus, text);
        }
    };
    push(std::move(announce), description);
}

void Frame::withdraw(std::size_t position) {
    auto& closures = this->closures();
    if (position >= closures.size()) return;
    const Step::Closure withdrawn = std::move(closures[position]);
    closures.erase(closures.begin() + position);
    for (Level& level : levels_) {
        if (level.closures > position) --level.closures;
    }
}

void Frame::keepDescriptions() {
    keepsDescriptions_ = true;
    if (step_) return;
    step_ = std::make_unique<Step>();
    for (Step::Closure& closure : ownClosures_) step_->closures.emplace_back().run = std::move(closure.run);
    ownClosures_.clear();
}

void Frame::describeStep(std::u16string_view description) { step_->description.assign(description); }

std::unique_ptr<Step> Frame::takeStep() {
    keepDescriptions();
    step_->modelChanged = std::exchange(modelChanged_, false);
    return std::move(step_);
}

void Frame::kill() noexcept {
    fate_ = Fate::Dead;
    records_.clear();
    // Moved out first, as a closure's destructor may come back to the frame.
    const std::unique_ptr<Step> doomedStep = std::move(step_);
    const auto doomed = std::move(ownClosures_);
    ownClosures_.clear();
    modelChanged_ = false;
}

}  // namespace qelcos::TransactionFramework
