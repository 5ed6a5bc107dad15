#include "toolbox/ZBDeepCopy.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "adt/ProbingTable.h"
#include "toolbox/PropertyWalk.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/TransactionManager.h"
#include "toolbox/qelError.h"

namespace qelcos {

using kcos::COSInterface;
using kcos::COSInterfacePtr;

namespace {

/// Entries in the order they came, found by the object that each keeps as `key`. A copy of a whole model looks up
/// every object once and several for each expression, so the table holds only places, which keeps it small
/// enough to stay in the cache, and the entries that a look-up then reads, which were made in about the order in
/// which they are looked up, lie near one another.
template <class Entry>
class FiledByObject {
public:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    std::size_t size() const { return entries_.size(); }
    Entry& operator[](std::size_t index) { return entries_[index]; }

    /// The place of the entry that has the key, or `kNone`.
    std::size_t find(const ZBCOSAPI* key) const {
        if (entries_.empty() || !key) return kNone;
        const Place place = places_.tag(slotOf(key, numberOf(*key)));
        return Places::isFree(place) ? kNone : place.entry;
    }

    /// Room for `count` entries in all, so that filing them moves none.
    void reserve(std::size_t count) { places_.reserve(count, &homeOf); }

    /// An entry for `key`, which takes over the key of an earlier one, if any: that one's key then becomes null.
    Entry& add(const ZBCOSAPI& key, Entry entry) {
        if (places_.isTooFull(entries_.size() + 1)) places_.grow(&homeOf);
        const std::uint32_t number = numberOf(key);
        const std::size_t at = slotOf(&key, number);
        const Place place{static_cast<std::uint32_t>(entries_.size()), number};
        if (places_.isFree(at)) {
            places_.take(at, place);
        } else {
            entries_[places_.tag(at).entry].key = nullptr;
            places_.retag(at, place);
        }
        return entries_.emplace_back(std::move(entry));
    }

    /// Drops the entries from `size` on. A key that they took over from an earlier entry is then not found. Their
    /// keys may be gone, so that their places are dropped without reading them.
    void truncate(std::size_t size) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(size), entries_.end());
        std::vector<Place> kept;
        for (std::size_t at = 0; at < places_.places(); ++at) {
            if (!places_.isFree(at) && places_.tag(at).entry < size) kept.push_back(places_.tag(at));
        }
        places_.reset(places_.places());
        for (const Place& place : kept) places_.take(places_.probeFree(homeOf(place, places_.mask())), place);
    }

private:
    /// An entry's index, and the low bits of its key's number, which a probe compares before it reads the entry
    /// and which give its home when the table grows, without a read of the key.
    struct Place {
        std::uint32_t entry;
        std::uint32_t number;
    };
    struct Places {
        static Place freeTag() { return {kFree, 0}; }
        static bool isFree(const Place& place) { return place.entry == kFree; }
        static constexpr std::size_t kFirstPlaces = 16;
    };
    static constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();

    /// Objects are numbered in the order they are made, and looked up in about that order, so an object's home is
    /// its number: the objects of a tree take a run of homes in which few collide, and a look-up mostly finds its
    /// place in the cache, beside the last one. Homes by address crowd wherever objects lie closer together than
    /// others, as objects cut from slabs do, since the mask lays far runs of memory on one another.
    static std::uint32_t numberOf(const ZBCOSAPI& key) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(key.getSessionID()));
    }
    static std::size_t homeOf(const Place& place, std::size_t mask) { return place.number & mask; }

    /// The key's slot, else the free one where it would go.
    std::size_t slotOf(const ZBCOSAPI* key, std::uint32_t number) const {
        return places_.probe(number & places_.mask(), [&](const Place& place, std::size_t) {
            return place.number == number && entries_[place.entry].key == key;
        });
    }

    std::vector<Entry> entries_;
    ProbingTable<Place, Places> places_;
};

}  // namespace

class ZBDeepCopy::Copier {
public:
    COSInterfacePtr copyTree(COSInterface& source, bool& alreadyCopied) {
        const std::size_t found = copies_.find(getBoundObject(source));
        alreadyCopied = found != kNone;
        if (alreadyCopied) return handleOf(copies_[found]);

        treeStart_ = copies_.size();
        const Active active(*this);
        try {
            // What the copies' edits did is taken back before they are destroyed.
            const TransactionFramework::Savepoint savepoint;
            COSInterfacePtr copy = beginWithHost(source);
            while (!levels_.empty()) advance();
            for (const auto& finish : std::exchange(finishers_, {})) finish();
            return copy;
        } catch (...) {
            levels_.clear();
            finishers_.clear();
            std::vector<COSInterfacePtr> made;
            for (std::size_t index = treeStart_; index < copies_.size(); ++index) {
                made.push_back(handleOf(copies_[index]));
            }
            walk::destroyAll(made);
            copies_.truncate(treeStart_);
            takenOver_.truncate(0);
            throw;
        }
    }

    ZBCOSAPI* copyInTree(const ZBCOSAPI& source) {
        const std::size_t found = copies_.find(&source);
        return found != kNone && found >= treeStart_ ? copies_[found].boundCopy : nullptr;
    }

    void noteTakenOver(const ZBCOSAPI& copy, bool whole) {
        const std::size_t found = takenOver_.find(&copy);
        const Taken taken = whole ? Taken::Wholly : Taken::Partly;
        if (found == kNone) {
            takenOver_.add(copy, {&copy, taken});
        } else if (takenOver_[found].taken != Taken::Partly) {
            takenOver_[found].taken = taken;
        }
    }

    bool takeTakenOver(const ZBCOSAPI& copy) {
        const std::size_t found = takenOver_.find(&copy);
        return found != kNone && std::exchange(takenOver_[found].taken, Taken::Unnoted) == Taken::Wholly;
    }

    void whenTreeCopied(std::function<void()> finish) { finishers_.push_back(std::move(finish)); }

    /// The copier of the tree being copied; a copy made while filling one has its own.
    static Copier* active;

private:
    struct Active {
        explicit Active(Copier& copier) : outer(std::exchange(active, &copier)) {}
        ~Active() { active = outer; }
        Active(const Active&) = delete;
        Active& operator=(const Active&) = delete;
        Copier* outer;
    };

    /// A copy, filed by the bound object of its original. The originals need no handle: their trees, which the
    /// caller holds, keep them alive for as long as the copier lives, so that no later object gets an address.
    /// A copy made for a list that its parent fills natively has no handle unless one is asked for: the parent's
    /// list holds it.
    struct Copy {
        const void* key;
        COSInterfacePtr copy;
        ZBCOSAPI* boundCopy;
    };

    /// The copy's handle, which is made if it has none.
    static COSInterfacePtr handleOf(Copy& copy) {
        if (!copy.copy) copy.copy = copy.boundCopy->releaseCOSInterfacePtr();
        return copy.copy;
    }

    /// What the copy's setters noted of taking over what its original had worked out.
    enum class Taken : std::uint8_t { Unnoted, Wholly, Partly };
    struct TakenOver {
        const void* key;  // the copy
        Taken taken;
    };

    static constexpr std::size_t kNone = FiledByObject<Copy>::kNone;

    /// The objects of one property, copied one at a time. A list that the property reads natively gives its
    /// originals without host objects, which most of a model's objects lack and would otherwise get only to lose
    /// them again when the copier goes; other values give host objects. Where the property also fills its list
    /// natively, the copies are made without host objects too.
    struct List {
        const kcos::COSPropInfo* property;
        std::vector<void*> natives;
        kxArray originals;
        kxArray copies;
        std::vector<void*> nativeCopies = {};
        std::size_t next = 0;

        std::size_t size() const { return natives.empty() ? originals.size() : natives.size(); }
        bool fillsNatively() const { return !natives.empty() && property->hasNativeElementsFiller(); }
    };

    /// A copy that is being filled: a level of the walk, which keeps a list of these instead of recursing, since
    /// objects can nest deeper than the stack reaches.
    struct Level {
        ZBCOSAPI* source;
        ZBCOSAPI* copy;
        const walk::Plan* plan;
        std::size_t nextProperty = 0;
        /// Apart, so that a level, which most objects open and close without a list, stays small to push and pop.
        std::unique_ptr<List> list;
    };

    /// The copy of `source` with its host object. A deleted object stands for itself.
    COSInterfacePtr beginWithHost(COSInterface& source) {
        if (source.isDeleted()) return &source;
        return handleOf(copies_[begin(*getBoundObject(source), false)]);
    }

    /// The place of the copy of `source`, which the levels to come fill if it is new. `native` makes a new one
    /// without a host object where its class can.
    std::size_t begin(ZBCOSAPI& source, bool native) {
        // A copy from an earlier tree has been given a parent by now, so it cannot join this one.
        const std::size_t found = copies_.find(&source);
        if (found != kNone && found >= treeStart_) return found;

        const kcos::COSClass& cls = source.getHostClass();
        const walk::Plan& plan = planOf(cls);
        if (!plan.isRebuildable) qelError("Velorin:CopyNotSupported", Velorin::toolbox::CannotCopyClass(cls.getName()));

        std::unique_ptr<ZBCOSAPI> made = native && plan.maker ? plan.maker->makeNative() : nullptr;
        Copy& copy =
            made ? copies_.add(source, {&source, nullptr, made.get()}) : addWithHost(source, cls.createInstance());
        if (made) made.release()->makeLive();
        levels_.push_back({&source, copy.boundCopy, &plan, 0, nullptr});
        return copies_.size() - 1;
    }

    Copy& addWithHost(const ZBCOSAPI& source, COSInterfacePtr copy) {
        ZBCOSAPI* bound = getBoundObject(*copy);
        return copies_.add(source, {&source, std::move(copy), bound});
    }

    /// The plan for copying objects of the class. The objects of a list are mostly of one class, whose plan is
    /// then not looked up again for each.
    const walk::Plan& planOf(const kcos::COSClass& cls) {
        if (&cls != lastClass_) {
            lastPlan_ = &walk::getPlan(cls, walk::Purpose::Copy);
            lastClass_ = &cls;
        }
        return *lastPlan_;
    }

    /// Takes one step on the innermost level: the next object of a list, the next property, or the end.
    void advance() {
        const std::size_t depth = levels_.size() - 1;
        Level& level = levels_.back();
        if (level.list) return advanceList(depth);
        const bool finished = cloneWhilePossible(level);
        if (level.nextProperty < level.plan->properties.size()) {
            return copyProperty(*level.plan->properties[level.nextProperty++], level);
        }
        if (!finished) walk::fill(level.copy, PropertyValue(*level.plan->userData, level.source));
        levels_.pop_back();
    }

    /// Takes the properties that have a way of their own to copy, up to the first that has none, in one scope:
    /// most properties of most objects have one. Past the last it takes the user's data in the same scope, and
    /// says whether that needs no other way.
    static bool cloneWhilePossible(Level& level) {
        const TransactionFramework::TransactionManager::UnrecordedScope unrecorded;
        const auto& properties = level.plan->properties;
        const void* source = level.source;
        void* copy = level.copy;
        // Walked by a local pointer: the calls could change anything that a reference reaches, so that the level
        // and the plan's list would be read again for each property.
        const kcos::COSPropInfo* const* next = properties.data() + level.nextProperty;
        const kcos::COSPropInfo* const* const end = properties.data() + properties.size();
        while (next != end && (*next)->cloneNativeValue(source, copy)) ++next;
        level.nextProperty = static_cast<std::size_t>(next - properties.data());
        if (next != end) return false;
        const kcos::COSPropInfo* userData = level.plan->userData;
        return !userData || userData->cloneNativeValue(source, copy);
    }

    /// For a property that has no way of its own to copy.
    void copyProperty(const kcos::COSPropInfo& property, Level& level) {
        if (hasClassType(property)) {
            std::vector<void*> natives;
            if (property.getNativeElements(level.source, natives)) {
                if (!natives.empty()) {
                    copies_.reserve(copies_.size() + natives.size());
                    level.list = std::make_unique<List>(List{&property, std::move(natives), kxArray(), kxArray()});
                    return;
                }
                // The copy holds no object either, as a new one mostly does, and so holds the value already: most
                // reactions have no kinetic law, whose value would otherwise be read and compared for each.
                if (property.getNativeElements(level.copy, natives) && natives.empty()) return;
            }
        }
        const PropertyValue value(property, level.source);
        const kxArray originals = hasClassType(property) ? value.toKxArray() : kxArray();
        if (!omIsKCOS(originals)) return walk::fill(level.copy, value);
        level.list = std::make_unique<List>(List{&property, {}, originals, originals});
    }

    /// The list's copies are filled before their parent gets them.
    void advanceList(std::size_t depth) {
        List& list = *levels_[depth].list;
        if (list.next == list.size()) return finishList(levels_[depth]);
        const std::size_t index = list.next++;
        if (list.natives.empty()) {
            COSInterfacePtr copy = beginWithHost(*list.originals.objects()[index]);
            omSetArrayElement(levels_[depth].list->copies, index, std::move(copy));
            return;
        }
        // The originals of a long list lie far apart, and the first read of each would wait for memory. Their
        // properties are read from all over them, and an object spans several lines of the cache (a reaction
        // about six), each of which would wait again.
        constexpr std::size_t kAhead = 4;
        constexpr std::size_t kLines = 6;
        if (index + kAhead < list.natives.size()) {
            // As a number, since the lines may lie past the end of a smaller object, where a pointer may not go.
            const auto ahead = reinterpret_cast<std::uintptr_t>(list.natives[index + kAhead]);
            for (std::uintptr_t line = 0; line < kLines; ++line) {
                // NOLINTNEXTLINE(performance-no-int-to-ptr): the address is only a hint to the cache.
                __builtin_prefetch(reinterpret_cast<const void*>(ahead + 64 * line));
            }
        }
        auto& original = *static_cast<ZBCOSAPI*>(list.natives[index]);
        if (list.fillsNatively()) {
            const std::size_t place = begin(original, true);
            List& filled = *levels_[depth].list;
            if (index == 0) filled.nativeCopies.reserve(filled.natives.size());
            filled.nativeCopies.push_back(copies_[place].boundCopy);
            return;
        }
        COSInterfacePtr copy = handleOf(copies_[begin(original, false)]);
        List& filled = *levels_[depth].list;
        if (index == 0) filled.copies = omCreateKCOSMatrix(filled.natives.size(), 1, copy->getClass());
        omSetArrayElement(filled.copies, index, std::move(copy));
    }

    void finishList(Level& level) {
        const std::unique_ptr<const List> taken = std::move(level.list);
        const List& list = *taken;
        if (!list.fillsNatively()) {
            // The copies of a native list are all of the originals' classes, as the originals' array would be.
            kxArray copies = list.copies;
            if (!list.natives.empty()) omSetClassOfHeterogeneousArray(copies);
            return walk::fill(level.copy, PropertyValue(*list.property, copies));
        }
        {
            const TransactionFramework::TransactionManager::UnrecordedScope unrecorded;
            list.property->fillNativeElements(level.copy, list.nativeCopies);
        }
        // A copy that the list did not take is held as a handle would hold it. It is the latest entry of its
        // original, since no original gets a second copy in one tree.
        for (std::size_t index = 0; index < list.nativeCopies.size(); ++index) {
            const auto* made = static_cast<const ZBCOSAPI*>(list.nativeCopies[index]);
            if (made->getHolders().empty())
                handleOf(copies_[copies_.find(static_cast<ZBCOSAPI*>(list.natives[index]))]);
        }
    }

    const kcos::COSClass* lastClass_ = nullptr;
    const walk::Plan* lastPlan_ = nullptr;
    std::vector<Level> levels_;
    FiledByObject<Copy> copies_;
    std::size_t treeStart_ = 0;
    FiledByObject<TakenOver> takenOver_;
    std::vector<std::function<void()>> finishers_;
};

ZBDeepCopy::Copier* ZBDeepCopy::Copier::active = nullptr;

ZBDeepCopy::ZBDeepCopy() : copier_(std::make_unique<Copier>()) {}

ZBDeepCopy::~ZBDeepCopy() = default;

COSInterfacePtr ZBDeepCopy::copy(COSInterface& source, bool& alreadyCopied) {
    return copier_->copyTree(source, alreadyCopied);
}

ZBCOSAPI* ZBDeepCopy::copyInTree(const ZBCOSAPI& source) {
    return Copier::active ? Copier::active->copyInTree(source) : nullptr;
}

void ZBDeepCopy::noteTakenOver(const ZBCOSAPI& copy, bool whole) {
    if (Copier::active) Copier::active->noteTakenOver(copy, whole);
}

bool ZBDeepCopy::takeTakenOver(const ZBCOSAPI& copy) { return Copier::active && Copier::active->takeTakenOver(copy); }

void ZBDeepCopy::whenTreeCopied(std::function<void()> finish) {
    if (!Copier::active) return finish();
    Copier::active->whenTreeCopied(std::move(finish));
}

}  // namespace qelcos
