// The interposed allocation functions. They pass the call on to glibc's own entry points,
// which exist under these names for exactly this use; counting is one relaxed atomic add.
#include "MallocCounter.h"

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
}

namespace {

std::atomic<long> calls{0};

}  // namespace

extern "C" {

void* malloc(size_t size) {
    calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
    calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}

}  // extern "C"

namespace varnok_bench {

long mallocCount() { return calls.load(std::memory_order_relaxed); }

}  // namespace varnok_bench
