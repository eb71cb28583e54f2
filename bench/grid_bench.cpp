// The base layout's searches and battle registration: FindFreeSpot of a 3x3
// on an empty map (the start is free) and on a full one (the 999 fine and
// the 399 coarse legs, none free), in us per call; BuildBattleEntities of
// 300 placements, in us per call of all 300.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/DebugLog.h"
#include "game/models/BaseLayout.h"

namespace {

constexpr int32_t kRecords = 300;

void BM_FindFreeSpotEmptyMap(benchmark::State& state) {
  game::BaseLayout::ResetToStart();
  const game::BaseLayout& layout = game::BaseLayout::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(layout.FindFreeSpot({20, 20}, 3, 3));
  game::BaseLayout::ResetToStart();
}
BENCHMARK(BM_FindFreeSpotEmptyMap)->Unit(benchmark::kMicrosecond);

void BM_FindFreeSpotFullMap(benchmark::State& state) {
  game::BaseLayout::ResetToStart();
  game::BaseLayout& layout = game::BaseLayout::Instance();
  layout.cellGrid->Fill(1);
  for (auto _ : state) benchmark::DoNotOptimize(layout.FindFreeSpot({20, 20}, 3, 3));
  game::BaseLayout::ResetToStart();
}
BENCHMARK(BM_FindFreeSpotFullMap)->Unit(benchmark::kMicrosecond);

// 300 2x2 buildings of kinds 3, 10 and 17 (handlers by kind) with plain
// battle entities; each run starts from an empty battle world and entities
// without handlers (not timed).
void BM_BuildBattleEntitiesThreeHundred(benchmark::State& state) {
  engine::Runtime runtime;
  const bool logging = game::DebugLog::enabled();
  game::DebugLog::SetEnabled(false);  // no type rows: each building says so once
  game::BaseLayout::ResetToStart();
  game::BaseLayout& layout = game::BaseLayout::Instance();
  game::BaseLayout::Placements placements;
  std::vector<int32_t> ids;
  std::vector<game::CombatEntity*> entities;
  const game::BuildingKind kinds[] = {game::BuildingKind::Resource, game::BuildingKind::Clan, game::BuildingKind::SquadDrop};
  for (int32_t i = 0; i < kRecords; ++i) {
    auto record = std::make_shared<game::MapObjectData>();
    record->id = i + 1;
    record->typeId = 900;
    record->kind = kinds[i % 3];
    record->level = 1;
    record->state = game::Building::kStateIdle;
    record->cell = {2 + (i % 22) * 2, 2 + (i / 22) * 2};
    record->footprint = {2, 2};
    placements.insert_or_assign(record->id, record);
    ids.push_back(record->id);
    game::Building* building = game::BaseView::Instance().CreateBuildingObject(record);
    entities.push_back(building->gameObject()->AddComponent<game::CombatEntity>());
  }
  game::DebugLog::SetEnabled(logging);
  layout.placements = &placements;
  game::BattleWorld& world = game::BattleWorld::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    world.Clear();
    world.SetGrid(layout.cellGrid);
    world.SetNavigationGrids(layout.navGrid);
    for (game::CombatEntity* entity : entities) entity->ClearAllEventHandlers();
    state.ResumeTiming();
    layout.BuildBattleEntities(ids);
  }
  if (entities.front()->CountEventHandlers(0) != 1) state.SkipWithError("the entities were not registered");
  world.Clear();
  layout.ClearLayout();
  game::BaseView::Instance().Reset();
  game::BaseLayout::ResetToStart();
}
BENCHMARK(BM_BuildBattleEntitiesThreeHundred)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
