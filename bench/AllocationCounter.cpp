#include "AllocationCounter.hpp"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

// The C allocator is replaced in the benchmark binary: every malloc, calloc, realloc and
// aligned allocation counts, from our code, the standard library (operator new is
// glibc's malloc underneath), SDL and the drivers alike. The real work is glibc's.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<std::uint64_t> processAllocations{0};
// Initial-exec TLS of the executable: reading it never allocates.
thread_local std::uint64_t threadAllocations = 0;

void Counted() {
    processAllocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
}
} // namespace

std::uint64_t AllocationCounter::Count() { return threadAllocations; }
std::uint64_t AllocationCounter::ProcessCount() { return processAllocations.load(std::memory_order_relaxed); }

extern "C" {
void* malloc(std::size_t size) noexcept {
    Counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Counted();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    Counted();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Counted();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
