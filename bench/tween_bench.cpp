// The tween engine at scale: a frame of 10,000 running tweens (move, scale,
// colour and plain-value kinds, one per object) stepped by Runtime::Step,
// with the heap allocations a frame makes once they run; and the cost of
// starting one tween and disposing one against registries of 100, 1,000 and
// 10,000 running tweens, which shows how the registry walks grow.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <deque>
#include <memory>

#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"

namespace {

using game::TweenArgs;
using game::TweenEngine;
using K = game::TweenKeys;

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kLong = 1.0e7f;  // no tween ends while the benchmark runs

void StartOneOfEach(engine::GameObject* go, int kind) {
  switch (kind % 4) {
    case 0:
      TweenEngine::MoveTo(go, engine::Vector3(10, 0, 0), kLong);
      break;
    case 1:
      TweenEngine::ScaleTo(go, engine::Vector3(2, 2, 2), kLong);
      break;
    case 2: {
      auto* renderer = go->AddComponent<engine::MeshRenderer>();
      renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Diffuse")));
      TweenEngine::ColorTo(go, engine::Color(1, 0, 0, 1), kLong);
      break;
    }
    default:
      TweenEngine::AnimateValue(go, TweenArgs::FromPairs({K::From, 0.0f, K::To, 1.0f, K::Duration, kLong,
                                                          K::UpdateMessage, "OnValue"}));
      break;
  }
}

void BM_StepTenThousandTweens(benchmark::State& state) {
  TweenEngine::ResetToStart();
  {
    engine::Runtime runtime;
    for (int i = 0; i < 10000; ++i) StartOneOfEach(engine::GameObject::Create("tweened"), i);
    for (int i = 0; i < 3; ++i) runtime.Step(kFrame);  // started, targets made, update entries added
    const long before = bench::Allocations();
    for (auto _ : state) runtime.Step(kFrame);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["running"] = TweenEngine::CountTweens();
  }
  TweenEngine::ResetToStart();
}
BENCHMARK(BM_StepTenThousandTweens)->Unit(benchmark::kMillisecond);

// Tweens end in about the order they began: each iteration disposes the
// oldest running tween (the registry's far end) and starts a new one.
void BM_StartAndDisposeOneTween(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  TweenEngine::ResetToStart();
  {
    engine::Runtime runtime;
    std::deque<engine::GameObject*> objects;
    for (int i = 0; i < size; ++i) {
      engine::GameObject* go = engine::GameObject::Create("tweened");
      TweenEngine::MoveTo(go, engine::Vector3(10, 0, 0), kLong);
      objects.push_back(go);
    }
    runtime.Step(kFrame);
    for (auto _ : state) {
      engine::GameObject* go = objects.front();
      objects.pop_front();
      TweenEngine::StopTweens(go);
      TweenEngine::MoveTo(go, engine::Vector3(10, 0, 0), kLong);
      objects.push_back(go);
      state.PauseTiming();
      runtime.Step(kFrame);  // the destroy and the new tween's start
      state.ResumeTiming();
    }
    state.counters["registry"] = TweenEngine::CountTweens();
  }
  TweenEngine::ResetToStart();
}
BENCHMARK(BM_StartAndDisposeOneTween)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
