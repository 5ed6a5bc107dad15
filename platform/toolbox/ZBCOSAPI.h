#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "adt/IndexedList.h"
#include "host/kxArray.h"

namespace qelcos {

class ZBCOSAPI;
template <class T>
class ZBContainer;

struct ObjectAnchor;
void intrusive_ptr_add_ref(ObjectAnchor* anchor) noexcept;
void intrusive_ptr_release(ObjectAnchor* anchor) noexcept;

/// A counted reference to an anchor. The anchor lives as long as the last of them, and no longer: most objects
/// are referred to only while an edit is open, and would otherwise carry an anchor for the rest of their lives.
using AnchorPtr = boost::intrusive_ptr<ObjectAnchor>;

/// What the `ObjectRef`s of one object share. The object empties it when it is freed.
struct ObjectAnchor {
    ZBCOSAPI* object = nullptr;

    /// Set once another object has taken these references over.
    AnchorPtr successor;
    std::uint32_t references = 0;

    ZBCOSAPI* resolve() const { return successor ? successor->resolve() : object; }
};

inline void intrusive_ptr_add_ref(ObjectAnchor* anchor) noexcept { ++anchor->references; }

/// The first base of every object that the host can see.
///
/// An object has one owner at a time:
///  - a `std::unique_ptr`, until it is added to a parent or handed out;
///  - once live, the parents' child lists that hold it and the handles to its host object, together: it is
///    freed when the last of them lets go;
///  - an undo closure, after `destroyCOSInterface`, until `addChild` makes it live again;
///  - the copier, for a copy that it made live without a host object, until the copy's parent takes it: a handle
///    that is asked for and let go meanwhile frees the copy, so that a setter or a cloner that fills a copy must
///    keep any handle to one while the copy lasts.
/// The host object is made on the first request for a handle, and let go with the last handle while the lists
/// hold the object, unless it carries listeners. The native pointer that it carries is the pointer to this base.
class ZBCOSAPI {
public:
    ZBCOSAPI();

    /// Kills the host object, and forgets the undo history and the open frame that have this as their key.
    virtual ~ZBCOSAPI();
    ZBCOSAPI(const ZBCOSAPI&) = delete;
    ZBCOSAPI& operator=(const ZBCOSAPI&) = delete;

    /// What deleting means for this class. Here it frees the object.
    virtual void handleDelete();
    virtual bool isOkToDestroy() { return true; }

    /// The object whose history records the changes of this one.
    virtual const ZBCOSAPI* getUndoKey() const { return this; }

    /// Whether the destructor frees the children before it does anything else, so that a dying parent may
    /// free them, and theirs, just before it: then the stack does not grow with the depth of the tree.
    virtual bool freesChildrenFirst() const { return false; }

    /// True during `destroy`, and from `destroyChildren` to the end of the destructor.
    bool isBeingDestroyed() const { return beingDestroyed_; }
    virtual void cleanupOnRemoveFromTree() {}
    virtual const char* getType() const = 0;

    /// As a message names the object, in the middle of a sentence. Here by its host class.
    virtual std::u16string describeInMessages() const;

    /// Runs `handleDelete` in a transaction on the object, without asking `isOkToDestroy`.
    void destroy();

    /// Runs `cleanupOnRemoveFromTree` on this and then on its descendants. Nothing is unlinked.
    void disconnectFromTree();

    /// Null while there is no host object, which a live object may well lack: ask `isLive` whether it is in use.
    kcos::COSInterface* getCOSInterface() const { return interface_; }

    /// For the host object that the host made with this as its native object; it makes this live.
    void setCOSInterface(kcos::COSInterface* object);

    /// Whether this is in a parent's list or in a handle's hands: false before it is first added or handed
    /// out, and from `destroyCOSInterface` until it is added or handed out again.
    bool isLive() const { return live_; }

    /// A handle to the host object, which the first request makes, in the most derived class. It makes this
    /// and its descendants live, and a handle to an object that no list holds owns the object.
    kcos::COSInterfacePtr releaseCOSInterfacePtr() const;

    /// Makes this and those of its descendants that are not live yet live. A copy made without a host object is
    /// thus as one made with it, which its handle makes live.
    void makeLive() const;

    /// Kills the handles of this and its descendants for good and frees nothing: the caller now owns
    /// the object. Call it before taking the object out of its parent's list.
    void destroyCOSInterface();

    /// The last handle to the host object is gone. True when the parents' lists hold this object on: then it
    /// keeps a host object that listeners or a host setting make unlike a new one, and invalidates any other.
    bool outliveLastHandle() noexcept;

    const IndexedList<ZBCOSAPI>& getChildren() const { return children_; }

    /// Where this stands in the one container list of its kind that holds it, so that a long one needs no
    /// index by item. Only that list sets it, and a list that reads it checks that it finds this there.
    using ContainerSlot = PlaceKeeper::Place;
    ContainerSlot containerSlot() const { return containerSlot_; }

    /// The objects that list this one as a child, once for each entry: one, except in the middle of a move.
    class Holders;
    Holders getHolders() const;

    /// Appends the child and keeps it alive.
    void addChild(ZBCOSAPI* child);

    /// Takes out the earliest entry. A child that no list and no handle refers to any more is freed.
    void removeChild(ZBCOSAPI* child);

    /// An index beyond the end means the end.
    void moveChild(ZBCOSAPI* child, std::size_t index);

    /// Changes whenever any object gains, loses or moves a child, and is never 0.
    static std::uint64_t getTreeRevision();

    /// Never 0 and never reused.
    double getSessionID() const { return static_cast<double>(sessionID_); }

    bool getIsBuiltIn() const { return builtIn_; }
    void setIsBuiltIn(bool builtIn) { builtIn_ = builtIn; }

    /// Raises the refusal of a class that cannot be copied; a class whose objects are made anew otherwise says how.
    virtual void errorOnCopyObj();

    /// The anchor of the references to this object; the first request since the last reference died makes it.
    AnchorPtr getAnchor() const;

    /// Cuts the `ObjectRef`s made so far loose from this object, for another to `adoptReferences`.
    AnchorPtr surrenderReferences();
    void adoptReferences(const AnchorPtr& references);

    /// The class of this object's host object, whether or not it has one now.
    const kcos::COSClass& getHostClass() const;

    /// Says which host class the objects of a native class get.
    static void registerHostClass(const std::type_info& nativeClass, std::string qualifiedName);

    /// Whether the objects of a host class carry a `ZBCOSAPI`.
    static bool isBoundClass(const kcos::COSClass& cls);

protected:
    /// Takes the child list out and frees its entries directly: no `handleDelete`, no transaction, no event.
    /// A parent whose children look at it as they die calls this first in its destructor; else ours does.
    void destroyChildren() noexcept;

private:
    void killHandles() noexcept;

    /// The last holder has let go: a live object that no handle holds is freed.
    void holdersLetGo();

    /// The handle that `listsHoldHost_` stands for, which the caller now holds.
    kcos::COSInterfacePtr takeListsHandle() noexcept {
        const bool held = listsHoldHost_;
        listsHoldHost_ = false;
        return {held ? interface_ : nullptr, false};
    }

    /// Takes the child list out and gives the children that nothing else lists.
    std::vector<ZBCOSAPI*> takeOrphans() noexcept;

    // What a batch of records reads of each object of a model, and then what announcing it reads, lie next to
    // the table of virtual functions, so that a batch touches one block of memory for an object rather than two.
    mutable kcos::COSInterface* interface_ = nullptr;
    friend void intrusive_ptr_release(ObjectAnchor* anchor) noexcept;

    /// Owned by the references: the last of them to die forgets it here.
    mutable ObjectAnchor* anchor_ = nullptr;

    /// The identifier and the flags share a word. A double holds every whole number of these bits exactly, and
    /// no session makes that many objects.
    static constexpr int kSessionIDBits = 53;
    std::uint64_t sessionID_ : kSessionIDBits;
    bool builtIn_ : 1 = false;
    bool beingDestroyed_ : 1 = false;
    mutable bool live_ : 1 = false;

    /// Set when a dying parent takes it out of its list to free it.
    bool orphaned_ : 1 = false;

    /// Whether the lists hold a handle to the host object, which carries listeners that a new one would lack.
    bool listsHoldHost_ : 1 = false;

    IndexedList<ZBCOSAPI> children_;

    /// One entry for each entry of this object in a child list, with its place there, so that a long child
    /// list needs no index of its own to find a child.
    struct Holding {
        ZBCOSAPI* holder;
        PlaceKeeper::Place place;
    };
    static PlaceKeeper::Place earliestPlaceIn(const void* holder, const void* child);
    static bool movePlaceIn(const void* holder, const void* child, PlaceKeeper::Place from, PlaceKeeper::Place to);
    void eraseHolding(const ZBCOSAPI* holder);
    PlaceKeeper placeKeeper() const { return {&earliestPlaceIn, &movePlaceIn, this}; }

    /// The entries of `Holding`, in the room of one: nearly always there is one, which sits in place, and more
    /// only in the middle of a move, which go to a vector of their own.
    class Holdings {
    public:
        Holdings() = default;
        Holdings(const Holdings&) = delete;
        Holdings& operator=(const Holdings&) = delete;
        ~Holdings() {
            if (!isOne()) delete spilled_.list;
        }

        Holding* begin() { return isOne() ? &one_ : spilled_.list ? spilled_.list->data() : nullptr; }
        Holding* end() { return begin() + size(); }
        const Holding* begin() const { return const_cast<Holdings*>(this)->begin(); }
        const Holding* end() const { return const_cast<Holdings*>(this)->end(); }
        std::size_t size() const { return isOne() ? 1 : spilled_.list ? spilled_.list->size() : 0; }
        bool empty() const { return size() == 0; }
        void push_back(Holding holding);
        void erase(const Holding* at);

    private:
        /// Its first member is `Holding::holder`'s counterpart, so either member may read it: null unless `one_`
        /// is the one in use.
        struct Spilled {
            ZBCOSAPI* none;
            std::vector<Holding>* list;  // two or more entries; null when there are none
        };
        bool isOne() const { return one_.holder != nullptr; }

        union {
            Holding one_;
            Spilled spilled_{nullptr, nullptr};
        };
    };
    Holdings holders_;
    template <class T>
    friend class ZBContainer;
    ContainerSlot containerSlot_ = PlaceKeeper::kNoPlace;
};

/// What the information of a bound class offers a copy: a new native object without a host object, for a list
/// whose owner is to hold it.
class NativeMaker {
public:
    virtual std::unique_ptr<ZBCOSAPI> makeNative() const = 0;

protected:
    ~NativeMaker() = default;
};

/// The holders of one object, read in place; a view that the object's next move or removal invalidates.
class ZBCOSAPI::Holders {
public:
    class iterator {
    public:
        using value_type = ZBCOSAPI*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(const Holding* at) : at_(at) {}
        ZBCOSAPI* operator*() const { return at_->holder; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            const iterator old = *this;
            ++at_;
            return old;
        }
        bool operator==(const iterator&) const = default;

    private:
        const Holding* at_ = nullptr;
    };

    explicit Holders(std::span<const Holding> entries) : entries_(entries) {}
    iterator begin() const { return iterator(entries_.data()); }
    iterator end() const { return iterator(entries_.data() + entries_.size()); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    ZBCOSAPI* front() const { return entries_.front().holder; }

private:
    std::span<const Holding> entries_;
};

inline ZBCOSAPI::Holders ZBCOSAPI::getHolders() const {
    return Holders(std::span<const Holding>(holders_.begin(), holders_.size()));
}

/// The native object behind a host object of a bound class; null when it is deleted.
inline ZBCOSAPI* getBoundObject(const kcos::COSInterface& object) { return static_cast<ZBCOSAPI*>(object.getNative()); }

}  // namespace qelcos
