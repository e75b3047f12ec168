#pragma once

#include <cstdint>

// Counts heap allocations in the benchmark binary: every malloc, calloc, realloc and
// aligned allocation (operator new allocates through malloc), so a benchmark can report
// allocations per iteration (the steady-state goal is zero).
class AllocationCounter {
public:
    // Allocations made by the calling thread so far.
    static std::uint64_t Count();
    // By every thread of the process (a GL driver's workers too).
    static std::uint64_t ProcessCount();
};

// Use as: const auto before = AllocationCounter::Count(); ...loop...;
//         state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
#define ROSEFALL_ALLOCS_PER_ITERATION(state, before)                                        \
    benchmark::Counter(static_cast<double>(AllocationCounter::Count() - (before)) /          \
                       static_cast<double>((state).iterations()))
