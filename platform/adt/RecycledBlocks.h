#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "adt/AddressSanitizer.h"

namespace tessal::host {

/// Blocks of one size, cut from aligned slabs, with the freed blocks of each slab kept in that slab. Blocks are
/// taken from one slab until it is full, so that objects made one after the other lie side by side, whatever
/// order the earlier ones were freed in. A slab that has room again waits to become the next one; one that
/// empties, unless it is the one being filled, goes back to the heap. The host is single-threaded.
class BlockSlabs {
public:
    static constexpr std::size_t kSlabBytes = std::size_t{16} * 1024;

    explicit constexpr BlockSlabs(std::size_t blockSize) : blockSize_(blockSize) {}
    BlockSlabs(const BlockSlabs&) = delete;
    BlockSlabs& operator=(const BlockSlabs&) = delete;

    void* take() {
        if (Slab* slab = filling_) {
            if (Free* block = slab->free) {
                slab->free = block->next;
                ++slab->used;
                return block;
            }
            if (slab->fresh != slab->end) {
                std::byte* block = slab->fresh;
                slab->fresh += blockSize_;
                ++slab->used;
                return block;
            }
        }
        return takeFromAnotherSlab();
    }

    void give(void* block) noexcept {
        Slab* slab = slabOf(block);
        slab->free = ::new (block) Free{slab->free};
        --slab->used;
        if (slab != filling_) gaveToIdleSlab(*slab);
    }

    /// How many slabs are held, for tests.
    std::size_t slabCount() const { return slabs_; }

    /// Gives back the slab being filled if none of its blocks is in use, for tests.
    void trim() noexcept;

private:
    struct Free {
        Free* next;
    };

    struct Slab {
        Free* free = nullptr;
        std::byte* fresh;
        std::byte* end;
        std::size_t used = 0;
        /// Its neighbours among the slabs with room, while it is one of them.
        Slab* older = nullptr;
        Slab* newer = nullptr;
        bool waiting = false;
    };

    static Slab* slabOf(void* block) {
        // Stepping back to the slab's start keeps the pointer derived from the block's own.
        auto* byte = static_cast<std::byte*>(block);
        return reinterpret_cast<Slab*>(byte - (reinterpret_cast<std::uintptr_t>(block) & (kSlabBytes - 1)));
    }

    void* takeFromAnotherSlab();
    void gaveToIdleSlab(Slab& slab) noexcept;
    void unlink(Slab& slab) noexcept;

    std::size_t blockSize_;
    Slab* filling_ = nullptr;
    /// The newest of the slabs that have room and are not being filled.
    Slab* newestWaiting_ = nullptr;
    std::size_t slabs_ = 0;
};

/// Blocks for objects of one type that come and go by the tens of thousands, such as host values and host
/// objects. They spare the allocator's slow path on a fragmented heap. Under AddressSanitizer, which is to see
/// every use of freed memory, each object has a block of its own.
///
/// For the class-specific `operator new` and `operator delete` of `T`.
template <class T>
class RecycledBlocks {
public:
    static void* take(std::size_t size) {
        if (qelcos::kAddressSanitizer || size != sizeof(T)) return ::operator new(size);
        return slabs.take();
    }

    static void give(void* block, std::size_t size) noexcept {
        if (qelcos::kAddressSanitizer || size != sizeof(T)) return ::operator delete(block);
        slabs.give(block);
    }

private:
    static_assert(sizeof(T) >= sizeof(void*) && alignof(T) <= alignof(std::max_align_t));
    // Never destroyed: objects that outlive the statics, in values freed as the process ends, still find it.
    static constinit inline BlockSlabs slabs{sizeof(T)};
};

}  // namespace tessal::host
