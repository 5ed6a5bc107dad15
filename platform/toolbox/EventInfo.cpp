#include "toolbox/EventInfo.h"

#include <algorithm>
#include <array>
#include <boost/pool/pool.hpp>
#include <functional>
#include <new>
#include <unordered_set>

#include "adt/AddressSanitizer.h"

namespace qelcos::TransactionFramework {

namespace {

constexpr std::size_t kGrain = alignof(void*);
constexpr std::size_t kLargestPooled = 8 * kGrain;

/// Records of one size, cut from blocks of a fixed size: a large batch needs hundreds of them, and a block that
/// grew with each would soon be large enough for the system to map it afresh, and to fault in its pages, for
/// every batch. Records are made and freed on the interpreter's thread alone.
class RecordPool {
public:
    explicit RecordPool(std::size_t size) : pool_(size, kRecordsPerBlock, kRecordsPerBlock) {}

    void* allocate() {
        void* record = pool_.malloc();
        if (!record) throw std::bad_alloc();
        peak_ = std::max(peak_, ++live_);
        return record;
    }

    void release(void* record) noexcept {
        pool_.free(record);
        // A batch that has been announced leaves none. The blocks of a large one are not kept for the next, but the
        // one block of a small one is: cutting a block up costs as much as a few hundred records, and most edits
        // push only a few.
        if (--live_ == 0 && peak_ > kRecordsPerBlock) {
            pool_.purge_memory();
            peak_ = 0;
        }
    }

private:
    static constexpr std::size_t kRecordsPerBlock = 256;
    boost::pool<boost::default_user_allocator_new_delete> pool_;
    std::size_t live_ = 0;
    /// The most records live at once since the blocks were last freed.
    std::size_t peak_ = 0;
};

constexpr std::size_t grainsOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

/// By the number of grains. Never freed, so that records that outlive the statics of this file, in an object freed
/// while the process ends, still find theirs.
constinit std::array<RecordPool*, grainsOf(kLargestPooled) + 1> pools{};

[[gnu::noinline]] RecordPool& makePool(std::size_t size) {
    return *(pools[grainsOf(size)] = new RecordPool(grainsOf(size) * kGrain));
}

RecordPool& poolFor(std::size_t size) {
    RecordPool* pool = pools[grainsOf(size)];
    return pool ? *pool : makePool(size);
}

bool isPooled(std::size_t size) { return !kAddressSanitizer && size <= kLargestPooled; }

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

}  // namespace

// Under AddressSanitizer each record is a block of its own, so that the sanitizer checks its use.
void* EventInfo::operator new(std::size_t size) {
    return isPooled(size) ? poolFor(size).allocate() : ::operator new(size);
}

void EventInfo::operator delete(void* record, std::size_t size) noexcept {
    if (!isPooled(size)) return ::operator delete(record);
    poolFor(size).release(record);
}

const std::string& PropertyChanged::keep(std::string_view name) {
    // Records can outlive the statics of this file.
    static auto& names = *new std::unordered_set<std::string, NameHash, std::equal_to<>>;
    // A batch mostly names one property again and again.
    static const std::string* last = nullptr;
    if (last && *last == name) return *last;
    auto found = names.find(name);
    if (found == names.end()) found = names.emplace(name).first;
    last = &*found;
    return *last;
}

}  // namespace qelcos::TransactionFramework
