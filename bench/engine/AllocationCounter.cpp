// The replaced global operator new. It lives in a file of its own so that the compiler does
// not inline it into callers and then mistake the matching free for a mismatch.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace varnok_bench {

long allocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace varnok_bench
