#pragma once

#include <boost/pool/pool.hpp>
#include <cstddef>
#include <new>

#include "host/AddressSanitizer.h"

namespace tessal::host {

/// Blocks for objects of one type that come and go by the tens of thousands, such as host values and host
/// objects. They are cut from slabs, side by side, and a freed one waits for the next object, which spares the
/// allocator's slow path on a fragmented heap. A slab is never given back: it serves as many objects as were
/// ever alive at once. Under AddressSanitizer, which is to see every use of freed memory, each object has a
/// block of its own.
///
/// For the class-specific `operator new` and `operator delete` of `T`. The host is single-threaded.
template <class T>
class RecycledBlocks {
    // The slabs are cut into blocks of the size asked for, so a block is no better aligned than a pointer.
    static_assert(alignof(T) <= alignof(void*), "over-aligned objects need blocks of their own");

public:
    static void* take(std::size_t size) {
        if (qelcos::kAddressSanitizer || size != sizeof(T)) return ::operator new(size);
        void* block = pool().malloc();
        if (!block) throw std::bad_alloc();
        return block;
    }

    static void give(void* block, std::size_t size) noexcept {
        if (qelcos::kAddressSanitizer || size != sizeof(T)) return ::operator delete(block);
        pool().free(block);
    }

private:
    static boost::pool<>& pool() {
        constexpr std::size_t kSlab = 256;
        // Never freed: objects that outlive the statics, in values freed as the process ends, still find it.
        static auto& slabs = *new boost::pool<>(sizeof(T), kSlab, kSlab);
        return slabs;
    }
};

}  // namespace tessal::host
