#include "changes/EventRecords.h"

#include <boost/pool/pool.hpp>
#include <cstddef>
#include <new>

#include "host/AddressSanitizer.h"

namespace qelcos::EventDispatcher::detail {

namespace {

constexpr std::size_t kRecordsPerBlock = 256;
// A pool's records lie a multiple of a pointer's size apart.
static_assert(alignof(ObjectEvent) <= alignof(void*));

/// Records are made and freed on the interpreter's thread alone.
class PlainRecords {
public:
    void* allocate() {
        void* record = pool_.malloc();
        if (!record) throw std::bad_alloc();
        ++live_;
        return record;
    }

    void release(void* record) noexcept {
        pool_.free(record);
        // A batch that has been announced leaves none; its blocks are not kept for the next.
        if (--live_ == 0) pool_.purge_memory();
    }

private:
    boost::pool<boost::default_user_allocator_new_delete> pool_{kPlainRecordSize, kRecordsPerBlock};
    std::size_t live_ = 0;
};

PlainRecords& plainRecords() {
    // Records can outlive the statics of this file, in an object freed while the process ends.
    static auto& records = *new PlainRecords;
    return records;
}

}  // namespace

// Under AddressSanitizer each record is a block of its own, so that the sanitizer checks its use.
void* allocatePlainRecord() { return kAddressSanitizer ? ::operator new(kPlainRecordSize) : plainRecords().allocate(); }

void releasePlainRecord(void* record) noexcept {
    if (kAddressSanitizer) return ::operator delete(record);
    plainRecords().release(record);
}

}  // namespace qelcos::EventDispatcher::detail
