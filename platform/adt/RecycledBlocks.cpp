/*
 * Picks the next slab when the inline `take` finds the one being filled exhausted, and decides
 * what becomes of a slab that got a block back. Slabs with room form a doubly linked list headed
 * by the newest, which is reused before the heap is asked.
 */
#include "adt/RecycledBlocks.h"

#include <utility>

namespace tessal::host {

namespace {

constexpr std::align_val_t kSlabAlignment{BlockSlabs::kSlabBytes};

constexpr std::size_t roundedUp(std::size_t size, std::size_t step) { return (size + step - 1) / step * step; }

}  // namespace

void* BlockSlabs::takeFromAnotherSlab() {
    if (Slab* waiting = newestWaiting_) {
        unlink(*waiting);
        filling_ = waiting;
    } else {
        // The slab being filled is full, and joins the others with room once a block of it is freed.
        auto* bytes = static_cast<std::byte*>(::operator new(kSlabBytes, kSlabAlignment));
        auto* slab = ::new (bytes) Slab;
        slab->fresh = bytes + roundedUp(sizeof(Slab), alignof(std::max_align_t));
        // Only whole blocks count, so `fresh` meets `end` exactly: 16320 bytes left hold 291
        // blocks of 56, and 24 bytes stay unused.
        slab->end =
            slab->fresh + (kSlabBytes - static_cast<std::size_t>(slab->fresh - bytes)) / blockSize_ * blockSize_;
        ++slabs_;
        filling_ = slab;
    }
    return take();
}

void BlockSlabs::gaveToIdleSlab(Slab& slab) noexcept {
    if (slab.used == 0) {
        if (slab.waiting) unlink(slab);
        slab.~Slab();
        ::operator delete(&slab, kSlabAlignment);
        --slabs_;
        return;
    }
    // A second freed block must not link the slab again, which would corrupt the list.
    if (slab.waiting) return;
    slab.waiting = true;
    slab.older = newestWaiting_;
    if (newestWaiting_) newestWaiting_->newer = &slab;
    newestWaiting_ = &slab;
}

void BlockSlabs::trim() noexcept {
    if (!filling_ || filling_->used != 0) return;
    Slab& slab = *std::exchange(filling_, nullptr);
    gaveToIdleSlab(slab);
}

void BlockSlabs::unlink(Slab& slab) noexcept {
    if (slab.older) slab.older->newer = slab.newer;
    if (slab.newer) slab.newer->older = slab.older;
    if (newestWaiting_ == &slab) newestWaiting_ = slab.older;
    slab.older = slab.newer = nullptr;
    slab.waiting = false;
}

}  // namespace tessal::host
