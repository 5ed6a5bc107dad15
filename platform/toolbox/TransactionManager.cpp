#include "toolbox/TransactionManager.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <deque>
#include <map>
#include <span>
#include <unordered_map>

#include "adt/RecycledBlocks.h"
#include "host/Runtime.h"
#include "host/Text.h"
#include "toolbox/Frame.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/qelError.h"

namespace qelcos::TransactionFramework {
namespace {

constexpr std::uint64_t kDefaultStepLimit = 1000;

/// Steps in the order they were filed; the first is the oldest, and the oldest die first.
using StepQueue = std::deque<std::unique_ptr<Step>>;

/// The top step of each stack is its last.
struct History {
    StepQueue undoSteps;
    StepQueue redoSteps;

    /// What listeners were last told.
    UndoRedoStatus status;

    UndoRedoStatus updateStatus() {
        const bool hasUndo = !undoSteps.empty();
        const bool hasRedo = !redoSteps.empty();
        return status = {hasUndo != status.hasUndo || hasRedo != status.hasRedo, hasUndo, hasRedo};
    }
};

/// An edit opens a few frames and a dozen levels, each with a shared `Transaction`, and closes them again at once,
/// so their blocks are recycled.
template <class T>
struct RecycledAllocator {
    using value_type = T;

    RecycledAllocator() = default;
    template <class U>
    explicit RecycledAllocator(const RecycledAllocator<U>& /*other*/) {}

    T* allocate(std::size_t count) { return static_cast<T*>(tessal::host::RecycledBlocks<T>::take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept {
        tessal::host::RecycledBlocks<T>::give(block, count * sizeof(T));
    }

    template <class U>
    bool operator==(const RecycledAllocator<U>& /*other*/) const {
        return true;
    }
};

template <class Steps>
void moveOldestSteps(StepQueue& from, std::uint64_t keep, Steps& to) {
    for (; from.size() > keep; from.pop_front()) to.push_back(std::move(from.front()));
}

double countTopClosures(const StepQueue& steps) {
    return steps.empty() ? 0 : static_cast<double>(steps.back()->closures.size());
}

const std::u16string& getModeText(Mode mode) {
    static const std::u16string texts[] = {u"", u"undo", u"redo"};
    return texts[static_cast<int>(mode)];
}

void printSteps(std::ostream& out, const char* title, const StepQueue& steps) {
    out << "  " << title << " steps: " << steps.size() << '\n';
    for (auto each = steps.rbegin(); each != steps.rend(); ++each) {
        const Step* step = each->get();
        out << "    " << (step->description.empty() ? "(no description)" : fl::i18n::to_string(step->description))
            << (step->modelChanged ? " [changes the model]\n" : "\n");
        for (const Step::Closure& closure : step->closures) {
            out << "      " << fl::i18n::to_string(std::u16string(step->describe(closure))) << '\n';
        }
    }
}

}  // namespace

struct TransactionManager::State {
    /// The frames that are open or are being delivered: seldom more than two or three.
    std::vector<std::shared_ptr<Frame>> frames;
    std::unordered_map<const ZBCOSAPI*, History> histories;
    std::vector<std::shared_ptr<EventListener>> listeners;
    std::uint64_t stepLimit = kDefaultStepLimit;
    int unrecordedScopes = 0;
    bool awaitsSessionEnd = false;

    /// The room of the largest batch delivered so far, emptied, for the next frame: a batch that announces the
    /// whole model holds a record for each of its objects, and would otherwise grow it step by step each time.
    std::vector<std::unique_ptr<EventInfo>> roomForRecords;

    /// Emptied steps, for the frames of keys with a history: a history at its limit frees a step for each one it
    /// files, and the next step takes its room rather than a block for each of its parts.
    std::vector<std::unique_ptr<Step>> spareSteps;
    static constexpr std::size_t kSpareSteps = 4;

    /// Empties the steps, in their order, and keeps them for later ones.
    void recycle(std::span<std::unique_ptr<Step>> steps) noexcept {
        for (auto& step : steps) {
            if (!step) continue;
            step->clear();
            if (spareSteps.size() < kSpareSteps) spareSteps.push_back(std::move(step));
        }
    }

    State() { spareSteps.reserve(kSpareSteps); }

    std::unique_ptr<Step> takeSpareStep() {
        if (spareSteps.empty()) return std::make_unique<Step>();
        std::unique_ptr<Step> step = std::move(spareSteps.back());
        spareSteps.pop_back();
        return step;
    }

    History* findHistory(const ZBCOSAPI* key) {
        // Each frame asks, and most sessions keep no history at all.
        if (histories.empty()) return nullptr;
        const auto found = histories.find(key);
        return found == histories.end() ? nullptr : &found->second;
    }
};

// Scopes nest, so giving the count back as it was is taking one off.
TransactionManager::UnrecordedScope::UnrecordedScope()
    : count_(getInstance().state_->unrecordedScopes, getInstance().state_->unrecordedScopes + 1) {}

TransactionManager::TransactionManager() : state_(std::make_unique<State>()) {}

TransactionManager::~TransactionManager() = default;

TransactionManager& TransactionManager::getInstance() {
    // Never destroyed: every bound object calls it as it dies, static ones included.
    static auto* const instance = new TransactionManager;
    return *instance;
}

const std::shared_ptr<Frame>& TransactionManager::findOpenFrame(const ZBCOSAPI* key) const {
    static const std::shared_ptr<Frame> none;
    for (const auto& frame : state_->frames) {
        if (frame->getKey() == key && frame->isOpen()) return frame;
    }
    return none;
}

std::shared_ptr<Frame> TransactionManager::openFrame(const ZBCOSAPI* key, Mode mode) {
    if (!std::exchange(state_->awaitsSessionEnd, true)) tessal::atSessionEnd([this] { forgetEverything(); });
    const bool isSideEffect = isRollingBack() || state_->unrecordedScopes > 0 || (key && key->isBeingDestroyed());
    const auto fate = isSideEffect ? Frame::Fate::Discarded : Frame::Fate::Delivered;
    // Only a step that is delivered can be filed, and only a history shows its descriptions.
    auto step = fate == Frame::Fate::Delivered && state_->findHistory(key) ? state_->takeSpareStep() : nullptr;
    const auto& frame = state_->frames.emplace_back(
        std::allocate_shared<Frame>(RecycledAllocator<Frame>(), key, mode, fate, std::move(step)));
    frame->giveRoomForRecords(std::exchange(state_->roomForRecords, {}));
    return frame;
}

TransactionPtr TransactionManager::createTransaction(const ZBCOSAPI& object, Warnings warnings) {
    const ZBCOSAPI* key = object.getUndoKey();
    return openLevel(key, findOpenFrame(key), warnings);
}

TransactionPtr TransactionManager::joinOrCreateTransaction(const ZBCOSAPI& object) {
    const ZBCOSAPI* key = object.getUndoKey();
    const std::shared_ptr<Frame>& frame = findOpenFrame(key);
    // A share of the frame that points at its joiner: the frame outlives it, as it did a level of its own.
    if (frame && frame->canJoin()) return TransactionPtr(frame, &frame->joiner());
    return openLevel(key, frame, Warnings::HeldUntilCommit);
}

TransactionPtr TransactionManager::openLevel(const ZBCOSAPI* key, std::shared_ptr<Frame> frame, Warnings warnings) {
    if (!frame) frame = openFrame(key, Mode::Normal);
    const LevelId level = frame->openLevel(warnings);
    return std::allocate_shared<Transaction>(RecycledAllocator<Transaction>(), std::move(frame), level,
                                             Transaction::Role::Owner);
}

TransactionPtr TransactionManager::getOpenTransaction(const ZBCOSAPI& object) {
    const auto& frame = findOpenFrame(object.getUndoKey());
    return frame ? std::make_shared<Transaction>(frame, frame->getInnermostLevel(), Transaction::Role::Sharer)
                 : nullptr;
}

Mode TransactionManager::getMode(const ZBCOSAPI& object) const {
    const auto& frame = findOpenFrame(object.getUndoKey());
    return frame ? frame->getMode() : Mode::Normal;
}

bool TransactionManager::isRollingBack() const { return Frame::isAnyRollingBack(); }

void TransactionManager::push(const ZBCOSAPI& object, UndoFunction&& undo, const Description& description) {
    if (Frame* frame = findOpenFrame(object.getUndoKey()).get()) {
        frame->push(std::move(undo), description);
        return;
    }
    push(object, {std::move(undo), nullptr}, description);
}

void TransactionManager::push(const ZBCOSAPI& object, std::unique_ptr<EventInfo> event) {
    // A large batch pushes records by the hundred thousand; one that joins an open frame goes straight in.
    if (Frame* frame = findOpenFrame(object.getUndoKey()).get()) return frame->push(std::move(event));
    push(object, {nullptr, std::move(event)}, {});
}

void TransactionManager::push(const ZBCOSAPI& object, UndoFunctionAndEvent&& undoAndEvent,
                              const Description& description) {
    if (Frame* frame = findOpenFrame(object.getUndoKey()).get()) {
        frame->push(std::move(undoAndEvent.first), description);
        frame->push(std::move(undoAndEvent.second));
        return;
    }
    const auto transaction = createTransaction(object);
    transaction->push(std::move(undoAndEvent), description);
    transaction->commit();
}

void TransactionManager::pushModelChange(const ZBCOSAPI& object, UndoFunctionAndEvent&& undoAndEvent,
                                         const Description& description) {
    if (Frame* frame = findOpenFrame(object.getUndoKey()).get()) {
        frame->setModelChanged();
        frame->push(std::move(undoAndEvent.first), description);
        frame->push(std::move(undoAndEvent.second));
        return;
    }
    const auto transaction = createTransaction(object);
    transaction->setModelChanged();
    transaction->push(std::move(undoAndEvent), description);
    transaction->commit();
}

void TransactionManager::finish(Frame& frame) {
    // Whatever leaves outlives the delivery: a closure may own an object that a record is about. Those that no
    // history files stay in the frame until then, and die last.
    struct DropLater {
        Frame& frame;
        ~DropLater() { frame.dropClosures(); }
    } const unfiled{frame};
    // The steps that leave die before the closures that stay, and leave their room to later steps.
    struct Leaving {
        State& state;
        boost::container::small_vector<std::unique_ptr<Step>, 2> steps;
        ~Leaving() {
            if (!steps.empty()) state.recycle({steps.data(), steps.size()});
        }
    } leaving{*state_, {}};
    UndoRedoStatus status;
    // A frame on a key with a history has kept descriptions from the start, or from when the history came.
    const bool filed = frame.getFate() == Frame::Fate::Delivered && frame.keepsDescriptions();
    if (History* history = filed ? state_->findHistory(frame.getKey()) : nullptr) {
        if (frame.hasClosures()) {
            (frame.getMode() == Mode::Undo ? history->redoSteps : history->undoSteps).push_back(frame.takeStep());
            if (frame.getMode() == Mode::Normal && !history->redoSteps.empty()) {
                moveOldestSteps(history->redoSteps, 0, leaving.steps);
            }
            // At the limit, one step in, one out.
            for (StepQueue& undoSteps = history->undoSteps; undoSteps.size() > state_->stepLimit;) {
                leaving.steps.push_back(std::move(undoSteps.front()));
                undoSteps.pop_front();
            }
        }
        status = history->updateStatus();
    }
    deliver(frame, status);
}

void TransactionManager::deliver(Frame& frame, UndoRedoStatus status) {
    // The records die after the listeners have been told, and leave their room to the next frame.
    struct Records {
        std::vector<std::unique_ptr<EventInfo>> taken;
        std::vector<std::unique_ptr<EventInfo>>& room;
        ~Records() {
            taken.clear();
            if (taken.capacity() > room.capacity()) room = std::move(taken);
        }
    } const delivered{frame.takeRecords(), state_->roomForRecords};
    const auto& records = delivered.taken;
    const std::u16string& mode = getModeText(frame.getMode());
    try {
        // The frame stays listed meanwhile, so that it learns of a listener that destroys the key.
        for (std::size_t i = 0; i < state_->listeners.size() && frame.getFate() == Frame::Fate::Delivered; ++i) {
            const auto listener = state_->listeners[i];
            listener->handleEvents(frame.getKey(), records, mode, status);
        }
    } catch (...) {
        retire(frame);
        throw;
    }
    retire(frame);
}

void TransactionManager::retire(const Frame& frame) noexcept {
    // Usually the last one listed.
    auto& frames = state_->frames;
    const auto listed = std::ranges::find(frames.rbegin(), frames.rend(), &frame, &std::shared_ptr<Frame>::get);
    if (listed != frames.rend()) frames.erase(std::next(listed).base());
}

void TransactionManager::errorIfFrameIsOpen(const ZBCOSAPI* key, std::string_view action) const {
    if (findOpenFrame(key)) qelError("Velorin:undo:transactionOpen", Velorin::toolbox::TransactionStillOpen(action));
}

void TransactionManager::undo(const ZBCOSAPI& object) { replay(object.getUndoKey(), Mode::Undo); }

void TransactionManager::redo(const ZBCOSAPI& object) { replay(object.getUndoKey(), Mode::Redo); }

void TransactionManager::replay(const ZBCOSAPI* key, Mode mode) {
    errorIfFrameIsOpen(key, mode == Mode::Undo ? "undo" : "redo");
    History* history = state_->findHistory(key);
    if (!history) return;
    auto& steps = mode == Mode::Undo ? history->undoSteps : history->redoSteps;
    if (steps.empty()) return;

    // The step that has run leaves its room to a later one.
    struct Replayed {
        State& state;
        std::unique_ptr<Step> step;
        ~Replayed() { state.recycle({&step, 1}); }
    } const replayed{*state_, std::move(steps.back())};
    const Step& step = *replayed.step;
    steps.pop_back();
    const auto frame = openFrame(key, mode);
    try {
        frame->replay(step);
    } catch (...) {
        // Half a step has run, so no other step fits the object any more.
        std::vector<std::unique_ptr<Step>> leaving;
        leaving.push_back(frame->takeStep());
        if (frame->getFate() != Frame::Fate::Dead) {
            moveOldestSteps(history->undoSteps, 0, leaving);
            moveOldestSteps(history->redoSteps, 0, leaving);
        }
        finish(*frame);
        throw;
    }
    frame->setDescription(step.description);
    finish(*frame);
}

void TransactionManager::addObject(const ZBCOSAPI& object) {
    const ZBCOSAPI* key = object.getUndoKey();
    state_->histories.try_emplace(key);
    if (const auto& frame = findOpenFrame(key)) frame->keepDescriptions();
}

void TransactionManager::removeObject(const ZBCOSAPI& object) {
    const ZBCOSAPI* key = object.getUndoKey();
    errorIfFrameIsOpen(key, "remove the undo stack");
    // Extracted first: the closures' destructors may come back to the map.
    state_->histories.extract(key);
}

bool TransactionManager::hasObject(const ZBCOSAPI& object) const {
    return state_->histories.contains(object.getUndoKey());
}

bool TransactionManager::hasUndo(const ZBCOSAPI& object) const { return undoIndex(object) > 0; }

bool TransactionManager::hasRedo(const ZBCOSAPI& object) const { return std::get<1>(getUndoRedoStackSize(object)) > 0; }

double TransactionManager::undoIndex(const ZBCOSAPI& object) const { return std::get<0>(getUndoRedoStackSize(object)); }

std::tuple<double, double> TransactionManager::getUndoRedoStackSize(const ZBCOSAPI& object) const {
    const History* history = state_->findHistory(object.getUndoKey());
    if (!history) return {0, 0};
    return {history->undoSteps.size(), history->redoSteps.size()};
}

std::tuple<double, double> TransactionManager::getUndoRedoFrameSize(const ZBCOSAPI& object) const {
    const History* history = state_->findHistory(object.getUndoKey());
    if (!history) return {0, 0};
    return {countTopClosures(history->undoSteps), countTopClosures(history->redoSteps)};
}

std::uint64_t TransactionManager::getObjectMaxStackSize() const { return state_->stepLimit; }

void TransactionManager::setObjectMaxStackSize(std::uint64_t steps) { state_->stepLimit = steps; }

void TransactionManager::printStacks() const {
    std::map<double, const ZBCOSAPI*> keysByAge;
    for (const auto& [key, history] : state_->histories) keysByAge.emplace(key->getSessionID(), key);

    std::ostream& out = services::io::uout();
    if (keysByAge.empty()) out << "No object has an undo stack.\n";
    for (const auto& [sessionID, key] : keysByAge) {
        out << key->getType() << ' ' << static_cast<std::uint64_t>(sessionID) << '\n';
        printSteps(out, "Undo", state_->findHistory(key)->undoSteps);
        printSteps(out, "Redo", state_->findHistory(key)->redoSteps);
    }
}

void TransactionManager::registerEventListener(std::shared_ptr<EventListener> listener) {
    auto& listeners = state_->listeners;
    if (std::ranges::find(listeners, listener) == listeners.end()) listeners.push_back(std::move(listener));
}

void TransactionManager::unregisterEventListener(const std::shared_ptr<EventListener>& listener) {
    std::erase(state_->listeners, listener);
}

void TransactionManager::forgetKey(const ZBCOSAPI& key) noexcept {
    const auto history = state_->histories.extract(&key);
    auto& frames = state_->frames;
    for (auto found = frames.end(); (found = std::ranges::find(frames, &key, &Frame::getKey)) != frames.end();) {
        const std::shared_ptr<Frame> frame = std::move(*found);
        frames.erase(found);
        frame->kill();
    }
}

void TransactionManager::forgetEverything() noexcept {
    const auto histories = std::exchange(state_->histories, {});
    for (const auto& frame : std::exchange(state_->frames, {})) frame->kill();
    state_->awaitsSessionEnd = false;
}

}  // namespace qelcos::TransactionFramework
