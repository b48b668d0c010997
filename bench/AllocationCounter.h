// Counts heap allocations, so that a benchmark can report them per item.
// Replaces the global operator new: include it from exactly one source file
// of a benchmark program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace vendral::bench {
inline std::atomic<long> gAllocations{0};
inline long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace vendral::bench

// Out of line, so that the compiler does not pair an inlined new with free().
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
[[gnu::noinline]] void* operator new(std::size_t n) {
    vendral::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
