// Counting replacement of the global allocator for the whole bench program;
// GCC cannot see that the replaced new and delete pair up, so its mismatch
// warning is off here.
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> allocationCount{0};
}

long PlorrixBench::AllocationCount() { return allocationCount.load(std::memory_order_relaxed); }

void* operator new(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
