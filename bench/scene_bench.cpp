// Laying out a base: one BaseLayout::Build of 300 placements with entities
// (new grids handed to the battle world, one building object per record and
// its footprint marks). The main scene's frame body on an idle own base.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/base/BaseView.h"
#include "game/battle/control/GridEntity.h"
#include "game/scene/BaseLayout.h"
#include "game/scene/BuildConfig.h"
#include "game/scene/MainSceneController.h"

namespace {

void BM_BaseLayoutBuildThreeHundred(benchmark::State& state) {
  engine::Runtime runtime;
  game::BaseLayout::Placements placements;
  for (int32_t i = 0; i < 300; ++i) {
    auto record = std::make_shared<game::MapObjectData>();
    record->id = i + 1;
    record->typeId = 2;
    record->kind = 3;
    record->level = 1;
    record->state = 2;
    record->cell = {2 + (i % 22) * 2, 2 + (i / 22) * 2};
    record->footprint = {2, 2};
    placements.insert_or_assign(record->id, record);
  }
  game::BaseLayout& layout = game::BaseLayout::Instance();
  layout.placements = &placements;
  for (auto _ : state) {
    layout.Build(false, true);
    state.PauseTiming();
    runtime.Step(1.0f / 30.0f);  // the objects of the last build go
    state.ResumeTiming();
  }
  layout.ClearLayout();
  game::BaseView::Instance().Reset();
  runtime.Step(1.0f / 30.0f);
}
BENCHMARK(BM_BaseLayoutBuildThreeHundred)->Unit(benchmark::kMicrosecond);

// Offline (no request pump), nothing due: the periodic steps are stamp
// comparisons only.
void BM_IdleOwnBaseTick(benchmark::State& state) {
  engine::Runtime runtime;
  game::BuildConfig::NoNetwork = true;
  game::MainSceneController::baseView = true;
  game::MainSceneController::visitView = false;
  auto* controller = engine::GameObject::Create("Main")->AddComponent<game::MainSceneController>();
  runtime.Step(1.0f / 30.0f);  // the first due steps run once
  for (auto _ : state) controller->Tick();
  game::BuildConfig::NoNetwork = false;
}
BENCHMARK(BM_IdleOwnBaseTick)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
