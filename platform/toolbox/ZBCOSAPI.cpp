#include "toolbox/ZBCOSAPI.h"

#include <algorithm>
#include <array>
#include <new>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "adt/RecycledBlocks.h"
#include "host/COSClass.h"
#include "host/COSMethodInfo.h"
#include "host/Text.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/TransactionManager.h"
#include "toolbox/qelError.h"

namespace qelcos {

using TransactionFramework::TransactionManager;

namespace {

/// A native class names its host class before the host knows that class, so it is looked up on first use.
struct HostClass {
    std::string name;
    const kcos::COSClass* resolved = nullptr;
};

std::unordered_map<std::type_index, HostClass>& hostClasses() {
    static std::unordered_map<std::type_index, HostClass> classes;
    return classes;
}

/// The classes that the last look-ups found. A model is built of a few classes in turn (a reaction, its
/// parameter, its species), so a handful are kept; the newest is found first.
class RecentHostClasses {
public:
    const kcos::COSClass* find(const std::type_info& type) const {
        for (const Entry& entry : entries_) {
            if (entry.type == &type) return entry.resolved;
        }
        return nullptr;
    }

    void note(const std::type_info& type, const kcos::COSClass& resolved) {
        std::copy_backward(entries_.begin(), entries_.end() - 1, entries_.end());
        entries_.front() = {&type, &resolved};
    }

    void clear() { entries_ = {}; }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        const kcos::COSClass* resolved = nullptr;
    };
    std::array<Entry, 4> entries_{};
} recentHostClasses;

/// Calls `visit` with the object and then with its descendants, each before its own children, and passes over
/// the children of those for which it answers false. It keeps a list of what is left to visit, since a tree can
/// be deeper than the stack reaches.
template <class Visit>
void visitSubtree(ZBCOSAPI& top, const Visit& visit) {
    std::vector<ZBCOSAPI*> pending{&top};
    while (!pending.empty()) {
        ZBCOSAPI* object = pending.back();
        pending.pop_back();
        if (!visit(*object)) continue;
        const auto firstChild = static_cast<std::ptrdiff_t>(pending.size());
        pending.insert(pending.end(), object->getChildren().begin(), object->getChildren().end());
        std::reverse(pending.begin() + firstChild, pending.end());
    }
}

std::uint64_t lastSessionID = 0;
std::uint64_t treeRevision = 1;

/// The running `destroy` calls, innermost last, each with its object and whether that has been freed.
struct DestroyAttempt {
    const ZBCOSAPI* object;
    bool freed = false;
};
std::vector<DestroyAttempt*> destroyAttempts;

/// An edit's closures and records make the anchors of the objects that they refer to, and most die with the
/// edit; an undo or a redo that announces the whole model makes one for each of its objects. So anchors are cut
/// from slabs, and a freed one waits for the next: a separate block for each would take the slow path of a
/// fragmented heap, and lie far from the next.
using AnchorBlocks = tessal::host::RecycledBlocks<ObjectAnchor>;

ObjectAnchor* makeAnchor(ZBCOSAPI* object) {
    return ::new (AnchorBlocks::take(sizeof(ObjectAnchor))) ObjectAnchor{object, nullptr, 0};
}

void freeAnchor(ObjectAnchor* anchor) noexcept {
    // Its successor may be freed meanwhile, and join the spares first.
    anchor->~ObjectAnchor();
    AnchorBlocks::give(anchor, sizeof(ObjectAnchor));
}

}  // namespace

ZBCOSAPI::ZBCOSAPI() : sessionID_(++lastSessionID) {}

ZBCOSAPI::~ZBCOSAPI() {
    ++treeRevision;
    beingDestroyed_ = true;
    for (DestroyAttempt* attempt : destroyAttempts) attempt->freed |= attempt->object == this;
    if (anchor_) anchor_->object = nullptr;
    killHandles();
    for (const Holding& holding : holders_) holding.holder->children_.remove(this);
    TransactionManager::getInstance().forgetKey(*this);
    destroyChildren();
}

void ZBCOSAPI::handleDelete() {
    beingDestroyed_ = true;
    delete this;
}

void ZBCOSAPI::destroy() {
    if (beingDestroyed_) return;
    // Leaving the parent's list must not free the object in the middle of `handleDelete`.
    const kcos::COSInterfacePtr keepAlive = live_ ? releaseCOSInterfacePtr() : interface_;
    const auto transaction = TransactionManager::getInstance().createTransaction(*this);
    {
        struct Attempt : DestroyAttempt {
            explicit Attempt(ZBCOSAPI* object) : DestroyAttempt{object} { destroyAttempts.push_back(this); }
            Attempt(const Attempt&) = delete;
            Attempt& operator=(const Attempt&) = delete;
            ~Attempt() {
                destroyAttempts.pop_back();
                if (!freed) const_cast<ZBCOSAPI*>(object)->beingDestroyed_ = false;
            }
        } attempt(this);
        beingDestroyed_ = true;
        handleDelete();
    }
    transaction->commit();
}

void ZBCOSAPI::disconnectFromTree() {
    visitSubtree(*this, [](ZBCOSAPI& object) {
        object.cleanupOnRemoveFromTree();
        return true;
    });
}

const kcos::COSClass& ZBCOSAPI::getHostClass() const {
    if (interface_) return interface_->getClass();
    // This saves hashing the name of the class.
    if (const kcos::COSClass* recent = recentHostClasses.find(typeid(*this))) return *recent;
    const auto found = hostClasses().find(typeid(*this));
    if (found == hostClasses().end()) qelError("Velorin:InternalError", Velorin::toolbox::NoHostClass(getType()));
    HostClass& hostClass = found->second;
    if (!hostClass.resolved) hostClass.resolved = &kcos::COSClass::getClass(hostClass.name);
    recentHostClasses.note(typeid(*this), *hostClass.resolved);
    return *hostClass.resolved;
}

void ZBCOSAPI::registerHostClass(const std::type_info& nativeClass, std::string qualifiedName) {
    recentHostClasses.clear();
    hostClasses().insert_or_assign(nativeClass, HostClass{std::move(qualifiedName)});
}

bool ZBCOSAPI::isBoundClass(const kcos::COSClass& cls) {
    return std::ranges::any_of(hostClasses(), [&](const auto& entry) { return entry.second.name == cls.getName(); });
}

void ZBCOSAPI::setCOSInterface(kcos::COSInterface* object) {
    interface_ = object;
    if (object) makeLive();
}

kcos::COSInterfacePtr ZBCOSAPI::releaseCOSInterfacePtr() const {
    if (interface_) return interface_;
    makeLive();
    kcos::COSInterfacePtr made = omWrapData(const_cast<ZBCOSAPI*>(this), getHostClass());
    interface_ = made.get();
    return made;
}

void ZBCOSAPI::makeLive() const {
    if (live_) return;
    if (children_.empty()) {
        live_ = true;
        return;
    }
    // Those below a live object are live already.
    visitSubtree(const_cast<ZBCOSAPI&>(*this), [](ZBCOSAPI& object) {
        if (object.live_) return false;
        object.live_ = true;
        return true;
    });
}

void ZBCOSAPI::destroyCOSInterface() {
    visitSubtree(*this, [](ZBCOSAPI& object) {
        object.killHandles();
        return true;
    });
}

void ZBCOSAPI::killHandles() noexcept {
    live_ = false;
    const kcos::COSInterfacePtr held = takeListsHandle();
    if (interface_) std::exchange(interface_, nullptr)->invalidate();
}

bool ZBCOSAPI::outliveLastHandle() noexcept {
    if (!interface_ || (holders_.empty() && !orphaned_)) return false;
    // An orphan's dying parent frees it soon, and until then it keeps its host object, as a listed object would.
    if (orphaned_ || interface_->hasListeners() || interface_->suppressesChangeEvents()) {
        intrusive_ptr_add_ref(interface_);
        listsHoldHost_ = true;
    } else {
        // A later request makes one that nothing can tell from this.
        std::exchange(interface_, nullptr)->invalidate();
    }
    return true;
}

void ZBCOSAPI::addChild(ZBCOSAPI* child) {
    ++treeRevision;
    child->makeLive();
    child->holders_.push_back({this, PlaceKeeper::kNoPlace});
    const PlaceKeeper keeper = placeKeeper();
    children_.push_back(child, &keeper);
}

void ZBCOSAPI::removeChild(ZBCOSAPI* child) {
    if (!children_.remove(child)) return;
    ++treeRevision;
    child->eraseHolding(this);
    if (child->holders_.empty()) child->holdersLetGo();
}

void ZBCOSAPI::holdersLetGo() {
    if (listsHoldHost_) {
        takeListsHandle().reset();
    } else if (live_ && !interface_) {
        // The host frees it as it frees an object whose last handle goes, warnings and all.
        releaseCOSInterfacePtr().reset();
    }
}

void ZBCOSAPI::moveChild(ZBCOSAPI* child, std::size_t index) {
    ++treeRevision;
    const PlaceKeeper keeper = placeKeeper();
    children_.moveTo(child, index, &keeper);
}

PlaceKeeper::Place ZBCOSAPI::earliestPlaceIn(const void* holder, const void* child) {
    PlaceKeeper::Place earliest = PlaceKeeper::kNoPlace;
    for (const Holding& holding : static_cast<const ZBCOSAPI*>(child)->holders_) {
        const bool placed = holding.holder == holder && holding.place != PlaceKeeper::kNoPlace;
        if (placed && (earliest == PlaceKeeper::kNoPlace || holding.place < earliest)) earliest = holding.place;
    }
    return earliest;
}

bool ZBCOSAPI::movePlaceIn(const void* holder, const void* child, PlaceKeeper::Place from, PlaceKeeper::Place to) {
    // Two entries of one child in one list are alike, so either may take the new place.
    for (Holding& holding : const_cast<ZBCOSAPI*>(static_cast<const ZBCOSAPI*>(child))->holders_) {
        if (holding.holder == holder && holding.place == from) {
            holding.place = to;
            break;
        }
    }
    return true;
}

/// Erases an entry that the holder's list has already let go of; a short list keeps no places, so any of
/// its entries will do.
void ZBCOSAPI::eraseHolding(const ZBCOSAPI* holder) {
    const auto unplaced = std::ranges::find_if(holders_, [&](const Holding& holding) {
        return holding.holder == holder && holding.place == PlaceKeeper::kNoPlace;
    });
    holders_.erase(unplaced != holders_.end() ? unplaced : std::ranges::find(holders_, holder, &Holding::holder));
}

void ZBCOSAPI::Holdings::push_back(Holding holding) {
    if (isOne()) {
        spilled_ = {nullptr, new std::vector<Holding>{one_, holding}};
    } else if (spilled_.list) {
        spilled_.list->push_back(holding);
    } else {
        one_ = holding;
    }
}

void ZBCOSAPI::Holdings::erase(const Holding* at) {
    if (isOne()) {
        spilled_ = {nullptr, nullptr};
        return;
    }
    std::vector<Holding>& list = *spilled_.list;
    list.erase(list.begin() + (at - list.data()));
    if (list.size() > 1) return;
    const Holding last = list.front();
    delete &list;
    one_ = last;
}

std::uint64_t ZBCOSAPI::getTreeRevision() { return treeRevision; }

void ZBCOSAPI::destroyChildren() noexcept {
    beingDestroyed_ = true;
    if (children_.empty()) return;
    // Each level is an object whose children are being freed, in order; where the class allows, a child's own
    // children go just before it, so that every object dies while its ancestors stand.
    struct Level {
        ZBCOSAPI* parent;
        std::vector<ZBCOSAPI*> orphans;
        std::size_t next = 0;
    };
    std::vector<Level> levels;
    levels.push_back({this, takeOrphans()});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.orphans.size()) {
            ZBCOSAPI* parent = level.parent;
            levels.pop_back();
            if (!levels.empty()) delete parent;
            continue;
        }
        ZBCOSAPI* orphan = level.orphans[level.next++];
        orphan->beingDestroyed_ = true;
        if (orphan->freesChildrenFirst()) {
            levels.push_back({orphan, orphan->takeOrphans()});
        } else {
            delete orphan;
        }
    }
}

std::vector<ZBCOSAPI*> ZBCOSAPI::takeOrphans() noexcept {
    beingDestroyed_ = true;
    std::vector<ZBCOSAPI*> orphans;
    orphans.reserve(children_.size());
    for (ZBCOSAPI* child : children_) {
        child->holders_.erase(std::ranges::find(child->holders_, this, &Holding::holder));
        if (child->holders_.empty()) {
            child->orphaned_ = true;
            orphans.push_back(child);
        }
    }
    children_.clear();
    return orphans;
}

std::u16string ZBCOSAPI::describeInMessages() const {
    return u"an object of class '" + fl::i18n::to_ustring(getHostClass().getName()) + u"'";
}

void ZBCOSAPI::errorOnCopyObj() {
    // Only a class whose copyobj also takes a parent can be told to give one.
    const auto copies = getHostClass().findMethods("copyobj");
    const bool takesParent = std::ranges::any_of(copies, [](const kcos::COSMethodInfo* copy) {
        return copy->getSignature().inputs.size() > 1 || copy->getSignature().inputsOpenEnded;
    });
    if (takesParent) qelError("Velorin:CopyNotSupported", Velorin::toolbox::CannotCopy(describeInMessages()));
    qelError("Velorin:CopyNotSupported", Velorin::toolbox::CannotCopyAlone(describeInMessages()));
}

void intrusive_ptr_release(ObjectAnchor* anchor) noexcept {
    if (--anchor->references > 0) return;
    if (anchor->object) anchor->object->anchor_ = nullptr;
    freeAnchor(anchor);
}

AnchorPtr ZBCOSAPI::getAnchor() const {
    if (!anchor_) anchor_ = makeAnchor(const_cast<ZBCOSAPI*>(this));
    return anchor_;
}

AnchorPtr ZBCOSAPI::surrenderReferences() {
    AnchorPtr references = getAnchor();
    references->object = nullptr;
    anchor_ = nullptr;
    return references;
}

void ZBCOSAPI::adoptReferences(const AnchorPtr& references) {
    if (references && references.get() != anchor_) references->successor = getAnchor();
}

}  // namespace qelcos
