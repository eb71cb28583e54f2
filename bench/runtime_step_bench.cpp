// One frame of a runtime holding 10,000 behaviours with an empty Update,
// and the heap allocations a frame makes once the objects exist.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace {

std::atomic<long> g_allocations{0};

class Idle : public engine::MonoBehaviour {
 public:
  void Update() override {}
};

void BM_StepTenThousandBehaviours(benchmark::State& state) {
  engine::Runtime runtime;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
  runtime.Step(1.0f / 30.0f);  // Start
  const long before = g_allocations.load();
  for (auto _ : state) runtime.Step(1.0f / 30.0f);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepTenThousandBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
