#include "changes/EventRecords.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace qelcos::EventDispatcher::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

/// Records are made and freed on the interpreter's thread alone.
class PlainRecords {
public:
    void* allocate() {
        ++live_;
        if (free_) return std::exchange(free_, free_->next);
        if (blocks_.empty() || used_ == kSlotsPerBlock) {
            blocks_.push_back(std::make_unique<Block>());
            used_ = 0;
        }
        return &blocks_.back()->slots[used_++];
    }

    void release(void* record) noexcept {
        auto* slot = static_cast<Slot*>(record);
        slot->next = free_;
        free_ = slot;
        // A batch that has been announced leaves none; its blocks are not kept for the next.
        if (--live_ == 0) clear();
    }

private:
    union Slot {
        Slot* next;
        alignas(ObjectEvent) unsigned char bytes[kPlainRecordSize];
    };
    static constexpr std::size_t kSlotsPerBlock = 256;
    struct Block {
        Slot slots[kSlotsPerBlock];
    };

    void clear() noexcept {
        free_ = nullptr;
        used_ = kSlotsPerBlock;
        if (blocks_.size() > 1) blocks_.erase(blocks_.begin() + 1, blocks_.end());
        if (!blocks_.empty()) used_ = 0;
    }

    std::vector<std::unique_ptr<Block>> blocks_;
    std::size_t used_ = 0;
    std::size_t live_ = 0;
    Slot* free_ = nullptr;
};

PlainRecords& plainRecords() {
    // Records can outlive the statics of this file, in an object freed while the process ends.
    static auto& records = *new PlainRecords;
    return records;
}

}  // namespace

void* allocatePlainRecord() { return kPooled ? plainRecords().allocate() : ::operator new(kPlainRecordSize); }

void releasePlainRecord(void* record) noexcept {
    if (kPooled) {
        plainRecords().release(record);
    } else {
        ::operator delete(record);
    }
}

}  // namespace qelcos::EventDispatcher::detail
