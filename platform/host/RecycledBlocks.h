#pragma once

#include <cstddef>
#include <new>
#include <utility>

// GCC announces AddressSanitizer with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define TESSAL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSAL_ADDRESS_SANITIZER 1
#endif
#endif

namespace tessal::host {

/// Blocks for objects of one type that come and go by the tens of thousands, such as host values and host
/// objects. They are cut from slabs, side by side, and a freed one waits on a list for the next object, which
/// spares the allocator's slow path on a fragmented heap. A slab is never given back: it serves as many objects
/// as were ever alive at once. Under AddressSanitizer, which is to see every use of freed memory, each object
/// has a block of its own.
///
/// For the class-specific `operator new` and `operator delete` of `T`. The host is single-threaded.
template <class T>
class RecycledBlocks {
public:
#ifdef TESSAL_ADDRESS_SANITIZER
    static constexpr bool kRecycles = false;
#else
    static constexpr bool kRecycles = true;
#endif

    static void* take(std::size_t size) {
        if (!kRecycles || size != sizeof(T)) return ::operator new(size);
        if (!free_) cutSlab();
        return std::exchange(free_, free_->next);
    }

    static void give(void* block, std::size_t size) noexcept {
        if (!kRecycles || size != sizeof(T)) return ::operator delete(block, size);
        auto* freed = static_cast<Block*>(block);
        freed->next = std::exchange(free_, freed);
    }

private:
    union Block {
        Block* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };

    static void cutSlab() {
        constexpr std::size_t kSlab = 256;
        auto* slab = static_cast<Block*>(::operator new(kSlab * sizeof(Block)));
        // The first of the slab is taken first.
        for (std::size_t i = kSlab; i-- > 0;) slab[i].next = std::exchange(free_, &slab[i]);
    }

    static inline Block* free_ = nullptr;
};

}  // namespace tessal::host
