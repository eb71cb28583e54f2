// One frame of a runtime holding 10,000 behaviours with an empty Update,
// and the heap allocations a frame makes once the objects exist.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace {

class Idle : public engine::MonoBehaviour {
 public:
  void Update() override {}
};

void BM_StepTenThousandBehaviours(benchmark::State& state) {
  engine::Runtime runtime;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
  runtime.Step(1.0f / 30.0f);  // Start
  const long before = bench::Allocations();
  for (auto _ : state) runtime.Step(1.0f / 30.0f);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepTenThousandBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
