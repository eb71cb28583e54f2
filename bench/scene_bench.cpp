// Laying out a base: one BaseLayout::Build of 300 placements with entities
// (new grids handed to the battle world, one building object per record
// from its type's model, which brings its battle entity; each entity's
// footprint, handlers and grid marks). The main scene's frame body on an
// idle own base.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/DebugLog.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/flow/GameFlowController.h"
#include "game/models/BaseLayout.h"
#include "game/core/BuildConfig.h"
#include "game/scene/MainSceneController.h"

namespace {

constexpr int32_t kBenchType = 5;

// A data folder of the bench's own: one building type whose model (from
// the effect bundle) carries a battle entity.
class BenchData {
 public:
  BenchData()
      : dir_((std::filesystem::temp_directory_path() / ("scene-bench-" + std::to_string(::getpid()))).string()) {
    engine::FileIO::CreateDirectories(dir_);
    engine::Application::SetDataRoot(dir_);
    engine::Resources::SetRoot(dir_ + "/Resources");
    auto row = [](size_t columns, std::vector<std::pair<size_t, std::string>> cells) {
      std::vector<std::string> r(columns, "0");
      for (auto& [column, text] : cells) r[column] = text;
      return r;
    };
    const std::vector<game::PackedTable> tables = {
        game::TablePacker::Pack("building_types",
                                {row(25, {{0, std::to_string(kBenchType)}, {5, "1"}, {6, "2,2"}, {10, "bench_levels"}})}),
        game::TablePacker::Pack("bench_levels", {row(8, {{0, "1"}, {1, "model"}})}),
    };
    WriteBundle(0, game::TablePacker::BuildDataBundle(tables, 1));
    // Only the building types are written: the other preload tables are
    // missing on purpose, and their complaints are kept out of the output.
    const bool logging = game::DebugLog::enabled();
    game::DebugLog::SetEnabled(false);
    game::GameDataRegistry::Instance().PreloadBattleTables();
    game::DebugLog::SetEnabled(logging);
    engine::Prefabs::Register("prefabs/model", [](engine::Transform* parent) {
      engine::GameObject* model = engine::GameObject::Create("Model", parent);
      model->AddComponent<game::CombatEntity>();
      return model;
    });
    engine::AssetBundleWriter writer;
    writer.AddPrefab("model", "prefabs/model");
    writer.AddTextAsset("1|effects", "");
    writer.SetMainAsset("1|effects");
    WriteBundle(game::PrefabSpawner::kEffectBundle, writer.ToBytes());
  }
  ~BenchData() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  static void WriteBundle(int32_t code, const std::string& bytes) {
    const std::string path = game::AssetBundleManager::GetBuiltInBundlePath(
        game::ResourceNames::kBundleFileNames[static_cast<size_t>(code)]);
    engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string());
    engine::FileIO::WriteAllBytes(path, bytes);
  }
  std::string dir_;
};

void BM_BaseLayoutBuildThreeHundred(benchmark::State& state) {
  engine::Runtime runtime;
  BenchData data;
  game::GameFlowController::Instance().SetModeForTesting(game::GameMode::Attack);  // an attack on a visited base
  game::BaseLayout::Placements placements;
  for (int32_t i = 0; i < 300; ++i) {
    auto record = std::make_shared<game::MapObjectData>();
    record->id = i + 1;
    record->typeId = kBenchType;
    record->kind = game::BuildingKind::Resource;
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
  const auto& buildings = game::BaseView::Instance().GetBuildings();
  const game::Building* first = buildings.empty() ? nullptr : buildings.front().Get();
  if (first == nullptr || first->GetBattleEntity() == nullptr) {
    state.SkipWithError("the buildings came without their battle entities");
  }
  layout.ClearLayout();
  game::BaseView::Instance().Reset();
  game::GameFlowController::Instance().SetModeForTesting(game::GameMode::None);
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
