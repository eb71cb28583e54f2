// The base's per-frame building step: Building::Update over 300 idle
// buildings of the own base (ns per building). The army-full estimate of
// the player data loader over four full production queues (us per call).
// A rebuild of the base on screen: the 300 building objects of the last one
// destroyed, 300 created from their records (us per rebuild).
// The worst free-position search of the base layout: a 3x3 on a full map
// walks the 999 fine and the 399 coarse legs (us per call).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/ProductionQueue.h"
#include "game/battle/core/BattleEntity.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/BaseLayout.h"
#include "game/scene/MainSceneController.h"

namespace {

constexpr int32_t kBuildings = 300;

void BM_BuildingUpdate(benchmark::State& state) {
  engine::Runtime runtime;
  game::MainSceneController::baseView = true;
  game::MainSceneController::visitView = false;
  game::UnitStatsModel::Instance().SetArmySize(3);
  std::vector<game::Building*> buildings;
  using K = game::BuildingKind;
  const game::BuildingKind kinds[] = {K::Production, K::Resource, K::Storage, K::ArmyCamp, K::Clan, K::Obstacle};
  for (int32_t i = 0; i < kBuildings; ++i) {
    auto record = std::make_shared<game::MapObjectData>();
    record->id = i + 1;
    record->typeId = 900;
    record->kind = kinds[i % 6];
    record->level = 1;
    record->state = game::Building::kStateIdle;
    record->cell = {2 + (i % 22) * 2, 2 + (i / 22) * 2};
    record->footprint = {2, 2};
    game::Building* building = game::BaseView::Instance().CreateBuildingObject(record);
    building->gameObject()->AddComponent<game::BattleEntity>();
    buildings.push_back(building);
  }
  for (auto _ : state) {
    for (game::Building* building : buildings) building->Update();
  }
  state.counters["per_building"] =
      benchmark::Counter(kBuildings, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  game::BaseView::Instance().Reset();
}
BENCHMARK(BM_BuildingUpdate)->Unit(benchmark::kMicrosecond);

void BM_RebuildThreeHundredBuildings(benchmark::State& state) {
  engine::Runtime runtime;
  game::MainSceneController::baseView = true;
  game::MainSceneController::visitView = false;
  std::vector<std::shared_ptr<game::MapObjectData>> records;
  for (int32_t i = 0; i < kBuildings; ++i) {
    auto record = std::make_shared<game::MapObjectData>();
    record->id = i + 1;
    record->typeId = 900;
    record->kind = static_cast<game::BuildingKind>(2 + i % 4);
    record->level = 1;
    record->state = game::Building::kStateIdle;
    record->cell = {2 + (i % 22) * 2, 2 + (i / 22) * 2};
    record->footprint = {2, 2};
    records.push_back(record);
  }
  game::BaseView& view = game::BaseView::Instance();
  for (auto _ : state) {
    view.DestroyAll();
    runtime.Step(0.0f);  // the destroyed objects go at the frame's end
    for (const auto& record : records) benchmark::DoNotOptimize(view.CreateBuildingObject(record));
  }
  view.Reset();
}
BENCHMARK(BM_RebuildThreeHundredBuildings)->Unit(benchmark::kMicrosecond);

// Four queues of 25 units over five unit types, 100 free spaces: every unit
// is simulated before the army is full.
void BM_EstimateSecondsUntilArmyFull(benchmark::State& state) {
  engine::Runtime runtime;
  const std::string root =
      (std::filesystem::temp_directory_path() / ("base-bench-" + std::to_string(::getpid()))).string();
  engine::Application::SetDataRoot(root);
  std::vector<std::vector<std::string>> troops;
  for (int32_t id = 1; id <= 5; ++id) {
    std::vector<std::string> row(38, "0");
    row[0] = std::to_string(id);
    row[7] = "1";
    row[14] = std::to_string(10 * id);
    troops.push_back(row);
  }
  const std::string path = game::AssetBundleManager::GetBuiltInBundlePath(game::ResourceNames::kBundleFileNames[0]);
  engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string());
  engine::FileIO::WriteAllBytes(path, game::TablePacker::BuildDataBundle(
                                          {game::TablePacker::Pack(std::string(game::ResourceNames::kTroopTable), troops)}, 1));
  game::PlayerDataLoader& loader = game::PlayerDataLoader::Instance();
  for (int32_t building = 1; building <= 4; ++building) {
    game::ProductionQueue& queue = loader.GetProductionQueueById(building);
    for (int32_t unit = 1; unit <= 5; ++unit) queue.Enqueue({game::TroopTypeOf(unit), 5});
    queue.startTimeMs = 1;
  }
  game::UnitStatsModel::Instance().SetArmyCapacity(100);
  game::UnitStatsModel::Instance().SetArmySize(0);
  for (auto _ : state) benchmark::DoNotOptimize(loader.EstimateSecondsUntilArmyFull());
  game::PlayerDataLoader::ResetToStart();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_EstimateSecondsUntilArmyFull)->Unit(benchmark::kMicrosecond);

void BM_FindFreePositionNearFullMap(benchmark::State& state) {
  game::BaseLayout::ResetToStart();
  game::BaseLayout& layout = game::BaseLayout::Instance();
  layout.cellGrid->Fill(1);
  // Clamped from the map's far edge first.
  for (auto _ : state) benchmark::DoNotOptimize(layout.FindFreePositionNear(46, 46, 3, 3));
  game::BaseLayout::ResetToStart();
}
BENCHMARK(BM_FindFreePositionNearFullMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
