#pragma once

// Counts Detour's own allocations, which bypass operator new, for the navigation benchmarks: while
// a CountDetourAllocations lives, Detour allocates through a counting allocator. Included once,
// in a benchmark's one source file, as AllocationCount.h is.

#include <DetourAlloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "AllocationCount.h"

namespace {
std::atomic<std::uint64_t> gDetourAllocations{0};

void* CountedDetourAlloc(std::size_t size, dtAllocHint) {
    gDetourAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
// Detour's default allocator is malloc too, so memory from either goes back through free.
void DetourFree(void* p) {
    std::free(p);
}
}  // namespace

// Routes Detour's allocations through the counter from construction to destruction.
class CountDetourAllocations {
public:
    CountDetourAllocations() { dtAllocSetCustom(&CountedDetourAlloc, &DetourFree); }
    ~CountDetourAllocations() { dtAllocSetCustom(nullptr, nullptr); }
    CountDetourAllocations(const CountDetourAllocations&) = delete;
    CountDetourAllocations& operator=(const CountDetourAllocations&) = delete;
};

// Every heap allocation so far: operator new's and Detour's (while counted).
inline std::uint64_t AllocationsWithDetour() {
    return AllocationCount() + gDetourAllocations.load(std::memory_order_relaxed);
}
