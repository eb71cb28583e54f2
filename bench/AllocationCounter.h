#pragma once
// Counts the program's heap allocations by replacing the global operator
// new; a benchmark reads the count around its loop to show what a frame
// allocates. Include it in exactly one file of a benchmark program. The
// replacements are kept out of line, so the compiler does not pair an
// inlined free with the new of a library call.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long> g_allocations{0};

inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Runs the call once to grow every buffer, then once per iteration, and
// reports the heap allocations per iteration under the counter's name.
template <class F>
void CountAllocations(benchmark::State& state, const char* counter, F&& call) {
  call();
  const long before = Allocations();
  for (auto _ : state) call();
  state.counters[counter] =
      benchmark::Counter(static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations()));
}

}  // namespace bench

[[gnu::noinline]] void* operator new(std::size_t size) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
