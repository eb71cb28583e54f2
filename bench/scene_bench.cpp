// Laying out a base: one BaseLayout::Build of 300 placements with entities
// (new grids handed to the battle world, one building object per record and
// its footprint marks).

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/runtime/Runtime.h"
#include "game/base/BaseView.h"
#include "game/battle/control/GridEntity.h"
#include "game/scene/BaseLayout.h"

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

}  // namespace

BENCHMARK_MAIN();
