// The battle screen: one frame step of HomeHubWindow::Update past its idle
// frames, with three commanders in their slots, the active one's three
// skills and ten unit rows (us and heap allocations per call).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"

namespace {

// Commander ids run from 1 to this count, and the benchmark later requires deployedCommanderCount
// to equal it.
constexpr int32_t kCommanders = 3;
constexpr int32_t kUnitRows = 10;
// Every skill slot is open from this commander level.
constexpr int32_t kCommanderLevel = 20;

// Builds one table row of text cells, where every column not listed in `given` holds "0". Row(9,
// {{0, "1"}, {2, "10"}}) yields "1", "0", "10" and then six more "0". The column index is not
// checked, so each one given must be below `columns`.
std::vector<std::string> Row(size_t columns, std::vector<std::pair<size_t, std::string>> given) {
  std::vector<std::string> row(columns, "0");
  for (auto& [column, text] : given) row[column] = std::move(text);
  return row;
}

// Skill `id` costing 8 points at level 1, with a 20 s cooldown.
void AddSkill(int32_t id) {
  // The entry goes straight into the registry rather than through the packed tables, and replaces
  // one already stored under the same id.
  auto entry = std::make_shared<game::CombatDataEntry>();
  entry->Id = id;
  entry->TargetMode = 3;
  game::CombatDataLevel level;
  level.Id = 1;
  level.Level = 1;
  level.IntParam1 = 8;
  level.IntParam3 = 20;
  entry->Levels = std::vector<game::CombatDataLevel>{level};
  game::CombatDataRegistry::Instance().GetEntries()[id] = entry;
}

// Sets up the whole screen in its constructor and clears the shared singletons in its destructor.
// `runtime` is the first member, so it exists before any object is created, and it is destroyed
// only after the destructor's body has run.
struct ScreenFixture {
  engine::Runtime runtime;
  std::string root;
  game::HomeHubWindow* hub = nullptr;

  ScreenFixture() {
    // The process id in the folder name keeps benchmark processes running side by side from
    // writing to, or deleting, each other's bundle.
    root = (std::filesystem::temp_directory_path() / ("battle-screen-bench-" + std::to_string(::getpid()))).string();
    engine::Application::SetDataRoot(root);
    // Commanders 1 to 3 with skills 1, 2 and 3 and one level table.
    game::TableGrid commanders;
    // Columns 10 to 12 carry the skill ids that AddSkill registers below, and column 29 names the
    // level table packed under the same name; these must stay in step.
    for (int32_t id = 1; id <= kCommanders; ++id) {
      commanders.push_back(Row(44, {{0, std::to_string(id)}, {10, "1"}, {11, "2"}, {12, "3"}, {16, "1"},
                                    {29, "bench_levels"}}));
    }
    // The level 1 and level 20 rows differ only in their level column.
    const game::TableGrid levels = {Row(9, {{0, "1"}, {2, "10"}, {3, "300"}, {5, "1.2"}}),
                                    Row(9, {{0, std::to_string(kCommanderLevel)}, {2, "10"}, {3, "300"}, {5, "1.2"}})};
    const std::string path =
        game::AssetBundleManager::GetBuiltInBundlePath(game::ResourceNames::kBundleFileNames[0]);
    engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string());
    engine::FileIO::WriteAllBytes(
        path, game::TablePacker::BuildDataBundle(
                  {game::TablePacker::Pack(std::string(game::ResourceNames::kCommanderTable), commanders),
                   game::TablePacker::Pack("bench_levels", levels)},
                  1));
    for (int32_t id = 1; id <= 3; ++id) AddSkill(id);

    game::KitMaterials::RegisterDefaults();
    engine::GameObject* ui = engine::GameObject::Create("UIRoot");
    // The root stays inactive until the camera is assigned to interfaceCamera, so the UI component
    // is never active without it.
    ui->SetActive(false);
    auto* camera = ui->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    ui->AddComponent<engine::AudioSource>();
    ui->AddComponent<game::VeskerUI>()->interfaceCamera = camera;
    ui->SetActive(true);
    game::TutorialManager::Instance().SetDone(true);
    game::GameFlowController::Instance().SetModeForTesting(game::GameMode::Attack);
    game::PlayerData::SetCappedPoints(100);
    // Five units of each type 1 to 10, from which the ten rows checked by the benchmark come.
    for (int32_t type = 1; type <= kUnitRows; ++type) game::UnitStatsModel::Instance().AddUnits(game::TroopTypeOf(type), 5);

    game::ProgressRecordManager& roster = game::ProgressRecordManager::Instance();
    game::HomeHubWindow::RegisterWindow();
    hub = game::WindowManager::Instance().GetOrCreate<game::HomeHubWindow>();
    // Leaves a null hub for the benchmark to test. The constructor has still completed, so the
    // destructor cleans up as usual.
    if (hub == nullptr) return;
    hub->Open();
    for (int32_t id = 1; id <= kCommanders; ++id) {
      auto record = std::make_shared<game::ProgressRecord>(id);
      record->SetAvailable();
      record->level = kCommanderLevel;
      roster.records.insert_or_assign(id, record);
      auto* unit = engine::GameObject::Create("commander")->AddComponent<game::CommanderUnit>();
      // Entity ids 101 to 103 stay distinct from the commander ids 1 to 3, so the two cannot be
      // confused when both are passed to the hub.
      const int32_t entity = 100 + id;
      unit->SetId(entity);
      unit->commanderId = id;
      unit->SetMaxHealth(game::Fixed::FromFloat(300.0f));
      unit->SetHealth(game::Fixed::FromFloat(150.0f));
      // The unit already has its id, commander and half of its full health (150 of 300) when it is
      // tied to its record, and only then is the hub told of the deployment.
      roster.AttachEntity(*unit, record);
      hub->OnCommanderDeployed(entity, id, false);
    }
    // Past the idle frames: every further Update runs the slot, skill and
    // end-button steps.
    for (int32_t i = 0; i <= game::HomeHubWindow::kIdleFrames; ++i) runtime.Step(0.25f);
  }
  // The resets run while the runtime member is still alive.
  ~ScreenFixture() {
    game::WindowManager::ResetToStart();
    game::VeskerUI::ResetToStart();
    game::KitMaterials::ResetToStart();
    game::ProgressRecordManager::Instance().Reset();
    game::CombatDataRegistry::ResetForTesting();
    game::UnitStatsModel::ResetToStart();
    game::GameFlowController::ResetToStart();
    game::GameDataRegistry::ResetToStart();
    game::AssetBundleManager::ResetToStart();
    std::error_code ec;
    // The error_code overload reports a failed removal through `ec` instead of throwing a
    // filesystem error out of the destructor.
    std::filesystem::remove_all(root, ec);
  }
};

void BM_BattleScreenUpdate(benchmark::State& state) {
  ScreenFixture f;
  // The null test comes first because the later conditions read through the hub. The rest confirm
  // ten unit rows, three deployed commanders and a visible third skill button, so that an emptier,
  // cheaper screen is not measured by mistake.
  if (f.hub == nullptr || f.hub->unitButtonsByType.size() != static_cast<size_t>(kUnitRows) ||
      game::DeployBarModel::Instance().deployedCommanderCount != kCommanders || !f.hub->skillButtons[2]->IsVisible()) {
    state.SkipWithError("the battle screen is not set up with its slots, skills and rows");
    return;
  }
  // Update is called directly and the runtime is not stepped in between, which leaves the rest of
  // an engine frame out of the figures.
  bench::CountAllocations(state, "allocs_per_call", [&] { f.hub->Update(); });
}
BENCHMARK(BM_BattleScreenUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
