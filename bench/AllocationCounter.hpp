#pragma once

#include <cstdint>

// Counts heap allocations (operator new, malloc, calloc, realloc) in the benchmark binary, so a
// benchmark can report allocations per iteration (the steady-state goal is zero).
class AllocationCounter {
public:
    static std::uint64_t Count();
};

// Use as: const auto before = AllocationCounter::Count(); ...loop...;
//         state.counters["allocs/frame"] = PerIteration(state, before);
#define ROSEFALL_ALLOCS_PER_ITERATION(state, before)                                        \
    benchmark::Counter(static_cast<double>(AllocationCounter::Count() - (before)) /          \
                       static_cast<double>((state).iterations()))
