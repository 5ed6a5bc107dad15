#include "toolbox/ZBDeepCopy.h"

#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <utility>

#include "toolbox/PropertyWalk.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/TransactionManager.h"
#include "toolbox/qelError.h"

namespace qelcos {

using kcos::COSInterface;
using kcos::COSInterfacePtr;

class ZBDeepCopy::Copier {
public:
    COSInterfacePtr copyTree(COSInterface& source, bool& alreadyCopied) {
        const auto found = originals_.find(&source);
        alreadyCopied = found != originals_.end();
        if (alreadyCopied) return copies_[found->second.copy];

        treeStart_ = copies_.size();
        const Active active(*this);
        try {
            COSInterfacePtr copy = begin(source);
            while (!levels_.empty()) advance();
            return copy;
        } catch (...) {
            levels_.clear();
            walk::destroyAll(std::span(copies_).subspan(treeStart_));
            copies_.resize(treeStart_);
            std::erase_if(originals_, [&](const auto& entry) { return entry.second.copy >= treeStart_; });
            takenOver_.clear();
            throw;
        }
    }

    ZBCOSAPI* copyInTree(const ZBCOSAPI& source) const {
        const COSInterface* handle = source.getCOSInterface();
        const auto found = handle ? originals_.find(handle) : originals_.end();
        if (found == originals_.end() || found->second.copy < treeStart_) return nullptr;
        return getBoundObject(*copies_[found->second.copy]);
    }

    void noteTakenOver(const ZBCOSAPI& copy, bool whole) {
        const auto [entry, isNew] = takenOver_.try_emplace(&copy, whole);
        if (!isNew) entry->second = entry->second && whole;
    }

    bool takeTakenOver(const ZBCOSAPI& copy) {
        const auto found = takenOver_.find(&copy);
        if (found == takenOver_.end()) return false;
        const bool whole = found->second;
        takenOver_.erase(found);
        return whole;
    }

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

    struct Original {
        /// Held so that no later object gets its address.
        COSInterfacePtr handle;
        std::size_t copy;
    };

    /// The objects of one property, copied one at a time.
    struct List {
        const kcos::COSPropInfo* property;
        kxArray originals;
        kxArray copies;
        std::size_t next = 0;
    };

    /// A copy that is being filled: a level of the walk, which keeps a list of these instead of recursing, since
    /// objects can nest deeper than the stack reaches.
    struct Level {
        COSInterface* source;
        COSInterfacePtr copy;
        const walk::Plan* plan;
        std::size_t nextProperty = 0;
        std::optional<List> list;
    };

    /// The copy of `source`; a new one is filled by the levels to come.
    COSInterfacePtr begin(COSInterface& source) {
        if (source.isDeleted()) return &source;
        // A copy from an earlier tree has been given a parent by now, so it cannot join this one.
        const auto found = originals_.find(&source);
        if (found != originals_.end() && found->second.copy >= treeStart_) return copies_[found->second.copy];

        const kcos::COSClass& cls = source.getClass();
        const walk::Plan& plan = walk::getPlan(cls, walk::Purpose::Copy);
        if (!plan.isRebuildable) qelError("Velorin:CopyNotSupported", Velorin::toolbox::CannotCopyClass(cls.getName()));

        COSInterfacePtr copy = copies_.emplace_back(cls.createInstance());
        originals_.insert_or_assign(&source, Original{&source, copies_.size() - 1});
        levels_.push_back({&source, copy, &plan, 0, std::nullopt});
        return copy;
    }

    /// Takes one step on the innermost level: the next object of a list, the next property, or the end.
    void advance() {
        const std::size_t depth = levels_.size() - 1;
        Level& level = levels_.back();
        if (level.list) return advanceList(depth);
        cloneWhilePossible(level);
        if (level.nextProperty < level.plan->properties.size()) {
            return copyProperty(*level.plan->properties[level.nextProperty++], level);
        }
        if (level.plan->userData)
            walk::fill(*level.copy, PropertyValue(*level.plan->userData, level.source->getNative()));
        levels_.pop_back();
    }

    /// Takes the properties that have a way of their own to copy, up to the first that has none, in one scope:
    /// most properties of most objects have one.
    static void cloneWhilePossible(Level& level) {
        const TransactionFramework::TransactionManager::UnrecordedScope unrecorded;
        const auto& properties = level.plan->properties;
        const void* source = level.source->getNative();
        void* copy = level.copy->getNative();
        while (level.nextProperty < properties.size() && properties[level.nextProperty]->cloneNativeValue(source, copy))
            ++level.nextProperty;
    }

    /// For a property that has no way of its own to copy.
    void copyProperty(const kcos::COSPropInfo& property, Level& level) {
        const PropertyValue value(property, level.source->getNative());
        const kxArray originals = hasClassType(property) ? value.toKxArray() : kxArray();
        if (!omIsKCOS(originals)) return walk::fill(*level.copy, value);
        level.list = List{&property, originals, originals};
    }

    /// The list's copies are filled before their parent gets them.
    void advanceList(std::size_t depth) {
        List& list = *levels_[depth].list;
        if (list.next == list.copies.size()) {
            walk::fill(*levels_[depth].copy, PropertyValue(*list.property, list.copies));
            levels_[depth].list.reset();
            return;
        }
        const std::size_t index = list.next++;
        COSInterfacePtr copy = begin(*list.originals.objects()[index]);
        omSetArrayElement(levels_[depth].list->copies, index, std::move(copy));
    }

    std::vector<Level> levels_;
    std::pmr::monotonic_buffer_resource arena_;
    std::pmr::unordered_map<const COSInterface*, Original> originals_{&arena_};
    std::vector<COSInterfacePtr> copies_;
    std::size_t treeStart_ = 0;
    std::pmr::unordered_map<const ZBCOSAPI*, bool> takenOver_{&arena_};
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

}  // namespace qelcos
