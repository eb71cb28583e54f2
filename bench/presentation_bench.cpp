// The home base's presentation: one main-scene tick of the spawn manager
// with 200 camp figures standing, walking and idling (a whole runtime frame,
// so the figures' own steps count), and one rebuild of a 60-point mesh trail.

#include <benchmark/benchmark.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Runtime.h"
#include "game/base/SpawnManager.h"
#include "game/base/presentation/CampUnitBehaviour.h"
#include "game/battle/units/MeshTrail.h"
#include "game/battle/units/BattleUnit.h"

namespace {

// Setup stays out of the measured time, since both benchmarks build their objects under a live
// runtime and time only the loop. The figures are shared with the code under test through the
// SpawnManager singleton, so the scene resets it before filling it and again when it ends. The
// trail case never steps its runtime; it calls the component directly.
constexpr float kFrame = 1.0f / 30.0f;

struct FigureScene {
  engine::Runtime runtime;

  explicit FigureScene(int figures) {
    game::SpawnManager::ResetToStart();
    game::SpawnManager& spawns = game::SpawnManager::Instance();
    engine::GameObject* camp = engine::GameObject::Create("Camp");
    for (int i = 0; i < figures; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Figure", camp->transform());
      auto* unit = object->AddComponent<game::BattleUnit>();
      unit->SetModel(engine::GameObject::Create("model", object->transform()));
      auto* behaviour = object->AddComponent<game::CampUnitBehaviour>();
      behaviour->phase = game::CampUnitBehaviour::kPhaseIdle;
      // Figures 0, 1, 2 and 3 get 1, 2, 3 and 1, so neighbours do not share one idle time.
      behaviour->idleTime = 1 + i % 3;  // the figures keep picking, walking and idling
      spawns.units.emplace_back(unit);
    }
    spawns.armyBuilt = true;
    // One untimed frame, so first-frame work is not counted.
    runtime.Step(kFrame);
  }
  // The destructor body runs before the runtime member is destroyed, so the manager is reset while
  // the runtime still exists.
  ~FigureScene() { game::SpawnManager::ResetToStart(); }
};

void BM_SpawnManagerTickWith200Figures(benchmark::State& state) {
  FigureScene scene(200);
  for (auto _ : state) {
    scene.runtime.Step(kFrame);
    game::SpawnManager::Instance().Tick();
    game::SpawnManager::Instance().UpdateBuildingModels();
  }
}
BENCHMARK(BM_SpawnManagerTickWith200Figures)->Unit(benchmark::kMicrosecond);

void BM_MeshTrailRebuildOf60Points(benchmark::State& state) {
  engine::Runtime runtime;
  engine::GameObject* object = engine::GameObject::Create("Shell");
  auto* trail = object->AddComponent<game::MeshTrail>();
  trail->lifetime = 1000.0f;
  trail->targetLifetime = 1000.0f;
  for (int i = 0; i < 60; ++i) {
    object->transform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    // The points get 0 to 59/30, about 1.97, just under the 2.0 given to Rebuild and far inside
    // the lifetimes of 1000.
    trail->AddPoint(static_cast<float>(i) * kFrame);
  }
  for (auto _ : state) trail->Rebuild(2.0f, kFrame);
  state.counters["points"] = static_cast<double>(trail->points().size());
}
BENCHMARK(BM_MeshTrailRebuildOf60Points)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
