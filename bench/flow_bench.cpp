// The game flow in a running attack: its per-frame step with 19 timed
// deploy entries and 50 garrison triggers, and its building-damage handler
// (events per second over 100 and 300 scored buildings, each event
// re-summing the damage of every building hit so far and taking loot from
// its building).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/CombatEntity.h"
#include "game/flow/GameFlowController.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/BaseLayout.h"

namespace {

game::Fixed Health(int32_t whole) { return game::Fixed::FromRaw(int64_t{whole} * game::Fixed::kOneRaw); }

void BM_BuildingDamageEvents(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  engine::Runtime runtime;
  game::BaseLayout::Placements placements;
  game::BaseLayout::Instance().placements = &placements;
  std::vector<game::CombatEntity*> entities;
  for (int32_t i = 0; i < count; ++i) {
    auto record = std::make_shared<game::MapObjectData>();
    record->id = i + 1;
    record->typeId = 900;
    record->kind = game::BuildingKind::Production;
    record->level = 1;
    record->state = game::Building::kStateIdle;
    record->cell = {2 + (i % 22) * 2, 2 + (i / 22) * 2};
    record->footprint = {2, 2};
    record->battleValues = {1000, 500, 0};
    placements.insert_or_assign(record->id, record);
    game::Building* building = game::BaseView::Instance().CreateBuildingObject(record);
    auto* entity = building->gameObject()->AddComponent<game::CombatEntity>();
    entity->SetMaxHealth(Health(1000));
    entity->SetHealth(Health(1000));
    entities.push_back(entity);
  }
  game::GameFlowController& flow = game::GameFlowController::Instance();
  flow.SetModeForTesting(game::GameMode::Attack);
  flow.SetStateForTesting(game::FlowState::AttackBattle);
  flow.SetLootAvailable(0, 1000 * count);
  flow.SetLootAvailable(1, 500 * count);
  // Every building is hit once before the timing, so each event re-sums
  // the whole base.
  for (game::CombatEntity* entity : entities) flow.OnBuildingDamaged(*entity);
  int32_t health = 999;
  size_t next = 0;
  for (auto _ : state) {
    game::CombatEntity& entity = *entities[next];
    entity.SetHealth(Health(health));
    flow.OnBuildingDamaged(entity);
    if (++next == entities.size()) {
      next = 0;
      health = health > 1 ? health - 1 : 999;
    }
  }
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(flow.GetCounter(game::BattleRecord::kDestructionPercent));
  game::GameFlowController::ResetToStart();
  game::BaseLayout::ResetToStart();
  game::BaseView::Instance().Reset();
}
BENCHMARK(BM_BuildingDamageEvents)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// One frame of the battle state: the timers of every deploy entry and
// garrison trigger advance and the due ones try to deploy. Nothing is left
// to deploy, so each step turns its entry off: the entries are armed again
// every frame to keep all 69 in the walk.
void BM_UpdateInBattle(benchmark::State& state) {
  engine::Runtime runtime;
  game::GameFlowController& flow = game::GameFlowController::Instance();
  flow.SetModeForTesting(game::GameMode::Attack);
  flow.SetStateForTesting(game::FlowState::AttackBattle);
  flow.TimersForTesting().battleTimeLimit = 0;
  // An army still at home keeps the battle from ending.
  game::UnitStatsModel::Instance().SetArmySize(100);
  for (int32_t key = 0; key < 19; ++key) flow.DeployBookkeepingForTesting().deploySteps[key] = game::DeployStepEntry{};
  for (int32_t id = 1; id <= 50; ++id) {
    game::GarrisonTrigger trigger;
    trigger.buildingId = id;
    trigger.releasePoint = game::FixedVector::FromFloats(static_cast<float>(id % 40), static_cast<float>(id / 40));
    flow.DeployBookkeepingForTesting().garrisonTriggers[id] = trigger;
  }
  constexpr game::Fixed kFrame = game::Fixed::FromRaw(68);  // about 1/30 s
  for (auto _ : state) {
    for (auto& [key, entry] : flow.DeployBookkeepingForTesting().deploySteps) entry.active = true;
    for (auto& [id, trigger] : flow.DeployBookkeepingForTesting().garrisonTriggers) trigger.active = true;
    game::BattleClock::ForgetFrame();
    game::BattleClock::Advance(kFrame);
    flow.Update();
  }
  state.SetItemsProcessed(state.iterations());
  if (flow.GetState() != game::FlowState::AttackBattle) state.SkipWithError("the battle ended");
  game::GameFlowController::ResetToStart();
  game::UnitStatsModel::ResetToStart();
}
BENCHMARK(BM_UpdateInBattle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
