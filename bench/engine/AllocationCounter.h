// Heap allocations made by this process so far, counted by a replaced global operator new.
#pragma once

namespace varnok_bench {

long allocationCount();

}  // namespace varnok_bench
