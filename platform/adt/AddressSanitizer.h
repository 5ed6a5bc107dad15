#pragma once

#include <cstddef>

// GCC announces AddressSanitizer with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define VELORIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELORIN_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef VELORIN_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

/// For memory that the program recycles itself, where AddressSanitizer cannot see what is in use.
namespace qelcos {

inline constexpr bool kAddressSanitizer =
#ifdef VELORIN_ADDRESS_SANITIZER
    true;
#else
    false;
#endif

/// Under AddressSanitizer, any use of these bytes is reported until they are unpoisoned. Elsewhere both
/// do nothing.
inline void poisonMemory([[maybe_unused]] const void* address, [[maybe_unused]] std::size_t size) {
#ifdef VELORIN_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(address, size);
#endif
}
inline void unpoisonMemory([[maybe_unused]] const void* address, [[maybe_unused]] std::size_t size) {
#ifdef VELORIN_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(address, size);
#endif
}

}  // namespace qelcos
