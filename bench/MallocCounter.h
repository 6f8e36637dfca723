#pragma once

// Counts every C heap allocation of a benchmark program: the libraries that allocate with malloc (the physics
// library's aligned allocator among them) are not seen by a count of operator new. Include it in exactly one file
// of a program, beside AllocationCounter.h, whose operator new allocates with malloc and so is counted here too.
// The program's own malloc family stands in for the C library's (glibc) and forwards to it.
#include <atomic>
#include <cerrno>
#include <cstddef>

namespace bench {
inline std::atomic<long long> mallocs{0};
} // namespace bench

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;

void* malloc(std::size_t size) noexcept
{
    bench::mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept
{
    bench::mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept
{
    bench::mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    bench::mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
{
    void* p = memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}
