#pragma once

// Counts every heap allocation of a benchmark program, so a benchmark can report those made inside its loop.
// Include it in exactly one file of a program: it replaces the global operator new and delete.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> allocations{0};

// Reports the allocations made since `before` as "allocs_per_iter".
inline void ReportAllocations(benchmark::State& state, long long before)
{
    state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                           static_cast<double>(state.iterations()));
}

// Times `work` alone: a runtime step before each call stays out of the timing and the count, so the figure is
// what the work does itself, apart from the rest of the frame. Reports the allocations made inside `work`.
template <typename Runtime, typename Work>
void MeasureOwnWork(benchmark::State& state, Runtime& runtime, float step, Work&& work)
{
    long long own = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.Step(step);
        const long long before = allocations.load();
        state.ResumeTiming();
        work();
        own += allocations.load() - before;
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(own) / static_cast<double>(state.iterations()));
}
} // namespace bench

// GCC takes the malloc/free pair below for a mismatch with new/delete; it is the replacement itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
