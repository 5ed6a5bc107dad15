#include "toolbox/Transaction.h"

#include <algorithm>
#include <cassert>

#include "toolbox/Frame.h"

namespace qelcos::TransactionFramework {

Description::Description(std::initializer_list<std::u16string_view> pieces) : count_(pieces.size()) {
    assert(pieces.size() <= kMaxPieces);
    count_ = std::min(count_, kMaxPieces);
    std::copy_n(pieces.begin(), count_, pieces_.begin());
}

Transaction::Transaction(std::shared_ptr<Frame> frame, LevelId level, Role role)
    : share_(std::move(frame)), frame_(share_.get()), level_(level), role_(role) {}

Transaction::Transaction(Frame& frame) : frame_(&frame), level_{0, 0}, role_(Role::Joiner) {}

Transaction::~Transaction() {
    if (role_ == Role::Owner && frame_->isOpen(level_)) frame_->rollBack(level_);
}

void Transaction::push(UndoFunction undo, const Description& description) {
    const auto position = frame_->push(std::move(undo), description);
    if (!firstClosure_ && role_ != Role::Joiner) firstClosure_ = position;
}

void Transaction::push(std::unique_ptr<EventInfo> event) { frame_->push(std::move(event)); }

void Transaction::push(UndoFunctionAndEvent undoAndEvent, const Description& description) {
    push(std::move(undoAndEvent.first), description);
    push(std::move(undoAndEvent.second));
}

void Transaction::commit() {
    if (role_ == Role::Joiner) return;
    // Only the outermost commit runs listeners and drops closures, one of which may hold the last reference to
    // this object; an inner one spares the frame a share of its own.
    if (level_.depth > 0) return frame_->commit(level_);
    const std::shared_ptr<Frame> frame = share_;
    frame->commit(level_);
}

bool Transaction::isCommitted() const {
    // A joiner's level is whichever it joined; the frame's levels are closed by the time that one is.
    return role_ == Role::Joiner ? !frame_->isOpen() : !frame_->isOpen(level_);
}

Closer Transaction::getCloser() const { return frame_->getCloser(level_); }

Mode Transaction::getMode() const { return frame_->getMode(); }

void Transaction::setDescription(std::u16string_view description) { frame_->setDescription(description); }

void Transaction::setModelChanged() { frame_->setModelChanged(); }

void Transaction::withdrawFirstClosure() {
    const auto position = std::exchange(firstClosure_, std::nullopt);
    if (position && !isCommitted()) frame_->withdraw(*position);
}

void pushFocusEventLambdaIfNeeded(const TransactionPtr& transaction, const ZBCOSAPI& object,
                                  std::u16string_view description) {
    transaction->frame_->pushFocusOnce(object.getType(), description);
}

}  // namespace qelcos::TransactionFramework
