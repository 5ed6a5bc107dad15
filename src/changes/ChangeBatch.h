#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <boost/container/small_vector.hpp>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include "adt/ProbingTable.h"
#include "core/EventRecords.h"

namespace qelcos::EventDispatcher {

/// Positions by session ID, all in one block: a large batch names tens of thousands of objects, and a node for
/// each would cost more than the rest of their handling.
class SessionIndex {
public:
    /// The position of `id`, which is `position` if the index lacked it; and whether it did.
    std::pair<std::size_t, bool> tryEmplace(double id, std::size_t position);
    void reserve(std::size_t count);
    bool contains(double id) const;
    bool empty() const { return slots_.size() == 0; }

private:
    static constexpr std::size_t kVacant = static_cast<std::size_t>(-1);
    struct Slot {
        double id = 0;
        std::size_t position = kVacant;
    };
    struct Slots {
        static Slot freeTag() { return {}; }
        static bool isFree(const Slot& slot) { return slot.position == kVacant; }
        static constexpr std::size_t kFirstPlaces = 16;
    };

    /// Zero and minus zero are the same ID. The product's top bits depend on all of the ID's bits; the IDs, which
    /// are whole numbers, differ in the high bits of their mantissas.
    static std::size_t homeOf(double id, int placeBits) {
        const auto bits = std::bit_cast<std::uint64_t>(id == 0 ? 0.0 : id);
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> (64 - placeBits));
    }

    /// The slot that holds `id`, or the vacant one where it would go.
    std::size_t find(double id) const {
        return slots_.probe(homeOf(id, std::countr_zero(slots_.places())),
                            [&](const Slot& slot, std::size_t) { return slot.id == id; });
    }

    static constexpr auto homeOfSlot = [](const Slot& slot, std::size_t mask) {
        return homeOf(slot.id, std::countr_one(mask));
    };

    /// A large batch's index is made afresh for each batch, so its size costs more than a longer probe now and then.
    ProbingTable<Slot, Slots> slots_;
};

// A batch asks these about each of its records.
inline std::pair<std::size_t, bool> SessionIndex::tryEmplace(double id, std::size_t position) {
    if (slots_.isTooFull(slots_.size() + 1)) slots_.grow(homeOfSlot);
    const std::size_t at = find(id);
    if (!slots_.isFree(at)) return {slots_.tag(at).position, false};
    slots_.take(at, {id, position});
    return {position, true};
}

inline bool SessionIndex::contains(double id) const { return slots_.places() != 0 && !slots_.isFree(find(id)); }

/// Session IDs, with the index's cheap hash: a batch asks about each of its records.
class SessionSet {
public:
    void insert(double id) { index_.tryEmplace(id, 0); }
    bool contains(double id) const { return index_.contains(id); }
    bool empty() const { return index_.empty(); }

private:
    SessionIndex index_;
};

/// Objects in the order in which records first named them, each once and with a detail.
template <class Object, class Detail = std::tuple<>>
class Mentions {
public:
    struct Entry {
        ObjectRef<const Object> object;
        double sessionID;
        Detail detail;
    };

    /// The detail of the record's object, which is made of `initial` if the object is new.
    template <class Record, class... Initial>
    Detail& add(const Record& record, Initial&&... initial) {
        const auto [position, isNew] = positions_.tryEmplace(record.getSessionID(), entries_.size());
        if (isNew) {
            entries_.push_back(Entry{record.getObjectRef().current(), record.getSessionID(),
                                     Detail(std::forward<Initial>(initial)...)});
        }
        return entries_[position].detail;
    }

    /// Room for that many objects, so that a large batch does not grow the index step by step.
    void reserve(std::size_t count) {
        entries_.reserve(count);
        positions_.reserve(count);
    }

    bool contains(double sessionID) const { return positions_.contains(sessionID); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    SessionIndex positions_;
};

/// The records of one batch merged by kind, without those about objects that the batch deleted. It does
/// not refer to the records.
class ChangeBatch {
public:
    /// The panes of the user interface, from the one that yields to the one that wins.
    enum class Focus { Model, Configset, Doses, Variants };

    explicit ChangeBatch(std::span<const std::unique_ptr<TransactionFramework::EventInfo>> records);

    /// Names in ascending order, each with a flag. An object mostly changes one property in a batch, which
    /// then needs no node of its own. The names are those of the records, which live as long as the process.
    class PropertyFlags {
    public:
        /// The flag of the name, which is true if the name is new.
        bool& flag(std::string_view name) {
            auto at = flags_.end();
            if (!flags_.empty())
                at = std::ranges::lower_bound(flags_, name, {}, &std::pair<std::string_view, bool>::first);
            if (at == flags_.end() || at->first != name) at = flags_.emplace(at, name, true);
            return at->second;
        }

        auto begin() const { return flags_.begin(); }
        auto end() const { return flags_.end(); }

    private:
        boost::container::small_vector<std::pair<std::string_view, bool>, 1> flags_;
    };

    SessionSet deleted;
    Mentions<ZBCOSAPI> added;

    /// The flags say whether the host's listeners are to be told.
    Mentions<ZBCOSAPI, bool> renamed;
    Mentions<ZBCOSAPI, PropertyFlags> changedProperties;

    Mentions<ModelComponent, std::set<std::string>> reorderedCollections;
    Mentions<ModelComponent> inUseCounts;
    Mentions<ModelComponent> moved;
    Mentions<ModelComponent> expressionStatuses;
    Mentions<ModelComponent> variantStatuses;
    Mentions<ModelComponent> doseStatuses;
    Mentions<ModelComponent> changedEquations;

    /// All of them, those about deleted objects too.
    std::vector<ExpressionLHSChange> lhsChanges;
    std::optional<Focus> focus;
    bool saveNeeded = false;

    /// What a record is, which depends on its class alone.
    enum class Role {
        Ignored,
        LhsChange,
        InUseCount,
        ExpressionStatus,
        VariantStatus,
        DoseStatus,
        EquationsChanged,
        Moved,
        Reorder,
        OtherComponentRecord,
        PropertyChanged,
        OtherObjectRecord,
        Focus
    };
    struct Kind {
        bool isDeletion;
        Role role;
    };

private:
    /// The number of records in each role.
    using RoleCounts = std::array<std::size_t, static_cast<std::size_t>(Role::Focus) + 1>;
    void reserveFor(const RoleCounts& counts);
    void merge(const TransactionFramework::EventInfo& record, Role role);
    void mergeFrameworkRecord(const TransactionFramework::ObjectEvent& record, Role role);
};

}  // namespace qelcos::EventDispatcher
