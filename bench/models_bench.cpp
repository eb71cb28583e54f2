// The entry board's current scores: PlayerStateModel::GetSlotScore with
// accrual over the six slots of a full board (60 owned, occupied entries in
// twelve groups of five, each slot holding a group bonus), us per pass.
// A deployment burst: UnitStatsModel::SetupBattleUnit on 200 fresh units of
// one troop type, and ProgressRecordManager::SetupBattleEntity on 200 fresh
// commander units, us per burst.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/CommanderRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"

namespace {

// The tier picks the level table at index kTier - 1 and leads the group ids: group g gets kTier *
// 100 + g + 1, so the twelve groups run from 601 to 612.
constexpr int32_t kTier = 6;
// Keep this a multiple of kGroupSize: the number of groups is an integer division, so entries left
// over would belong to no group.
constexpr int32_t kEntries = 60;
constexpr int32_t kGroupSize = 5;

// Builds one table row as texts: columns that are not given hold "0". A given column must be below
// `columns`, since the index is not checked.
std::vector<std::string> Row(size_t columns, std::vector<std::pair<size_t, std::string>> given) {
  std::vector<std::string> row(columns, "0");
  for (auto& [column, text] : given) row[column] = std::move(text);
  return row;
}

// The library may call this function several times while it settles on an iteration count, so the
// whole set-up and the resets at the end run on each call.
void BM_SlotScoresOfAFullBoard(benchmark::State& state) {
  engine::Runtime runtime;
  // The process id in the name keeps two runs at the same time out of each other's folder.
  const std::string root =
      (std::filesystem::temp_directory_path() / ("models-bench-" + std::to_string(::getpid()))).string();
  engine::Application::SetDataRoot(root);
  game::TableGrid entryRows;
  game::TableGrid groups;
  for (int32_t id = 1; id <= kEntries; ++id) {
    entryRows.push_back(Row(18, {{0, std::to_string(id)}, {4, "6"}, {10, "120.5"}, {12, "3600"}}));
  }
  // Each group lists five consecutive entry ids as one comma-separated text: g = 1 gives group 602
  // with "6,7,8,9,10".
  for (int32_t g = 0; g < kEntries / kGroupSize; ++g) {
    std::string list;
    for (int32_t i = 1; i <= kGroupSize; ++i) list += (i > 1 ? "," : "") + std::to_string(g * kGroupSize + i);
    groups.push_back(Row(6, {{0, std::to_string(kTier * 100 + g + 1)}, {3, list}, {4, "30"}}));
  }
  const std::string path = game::AssetBundleManager::GetBuiltInBundlePath(game::ResourceNames::kBundleFileNames[0]);
  // The bundle's parent folder has to exist before the file is written into it.
  engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string());
  engine::FileIO::WriteAllBytes(
      path, game::TablePacker::BuildDataBundle(
                {game::TablePacker::Pack(std::string(game::ResourceNames::kEntryLevelTables[kTier - 1]), entryRows),
                 game::TablePacker::Pack(std::string(game::ResourceNames::kBoardStageTable),
                                         {Row(12, {{0, "1"}, {7, "1.5"}})}),
                 game::TablePacker::Pack(std::string(game::ResourceNames::kBoardEntryTable),
                                         {Row(13, {{0, "1"}, {7, "1.25"}})}),
                 game::TablePacker::Pack(std::string(game::ResourceNames::kEntrySetTable), groups)},
                1));
  // The model is filled by hand, without a server. The stage and board ids are 1 to match column 0
  // of the single stage row and the single board row packed above.
  game::PlayerStateModel& board = game::PlayerStateModel::Instance();
  board.state = game::BoardState::Battle;
  board.boardTier = kTier;
  board.stageId = 1;
  board.boardId = 1;
  for (int32_t id = 1; id <= kEntries; ++id) {
    game::BoardEntry entry;
    entry.entryId = id;
    // Whole groups go to a slot in turn: ids 1 to 5 to slot 0, 6 to 10 to slot 1, and ids 31 to 35
    // to slot 0 again. With six slots each one owns two complete groups, ten entries.
    entry.ownerSlot = ((id - 1) / kGroupSize) % game::PlayerStateModel::kSlotCount;
    entry.kind = id % 25;
    // Even ids have the bonus, so the slots differ: slot 0 has four such entries (2, 4, 32, 34),
    // slot 1 has six (6, 8, 10, 36, 38, 40).
    entry.bonusActive = id % 2 == 0;
    entry.remainingSeconds = 1800.0f;
    entry.guest = std::array<int32_t, 6>{7, 8, 0, 0, 0, 0};
    entry.guestTime = 1;
    board.entries.insert_or_assign(id, entry);
  }
  for (int32_t slot = 0; slot < game::PlayerStateModel::kSlotCount; ++slot) {
    game::BoardGroupBonus bonus;
    // Slot s gets the bonus of the first group it owns: slot 2 gets group 603, whose entries 11 to
    // 15 all belong to it.
    bonus.groupId = kTier * 100 + slot + 1;
    bonus.accruedSeconds = 600;
    board.groupBonuses[slot].push_back(bonus);
  }
  // This call also keeps the cost of any first table read out of the timing. After an error the
  // loop below runs no pass, and the function still goes on to its clean-up.
  if (board.GetSlotScore(0, true) <= 0) state.SkipWithError("the board tables did not load");
  for (auto _ : state) {
    for (int32_t slot = 0; slot < game::PlayerStateModel::kSlotCount; ++slot) {
      benchmark::DoNotOptimize(board.GetSlotScore(slot, true));
    }
  }
  // The models are shared by the whole process, and the burst benchmarks write other tables under
  // the same folder name, so nothing read here may stay behind for them.
  game::PlayerStateModel::ResetToStart();
  game::GameDataRegistry::ResetToStart();
  game::AssetBundleManager::ResetToStart();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_SlotScoresOfAFullBoard)->Unit(benchmark::kMicrosecond);

// The bursts place unit i at (i % 20, i / 20), so 200 units fill ten rows of the 20 x 20 grid with
// no two on one position. A larger burst than 400 would leave the grid.
constexpr int32_t kBurst = 200;

// A data folder of the benchmark's own whose bundle 0 holds the tables, and
// a fresh 20 x 20 battle world; the folder's path.
std::string PrepareBurst(const std::vector<game::PackedTable>& tables) {
  // The returned path is what FinishBurst needs to remove the folder again.
  const std::string root =
      (std::filesystem::temp_directory_path() / ("models-bench-" + std::to_string(::getpid()))).string();
  engine::Application::SetDataRoot(root);
  const std::string path = game::AssetBundleManager::GetBuiltInBundlePath(game::ResourceNames::kBundleFileNames[0]);
  engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string());
  engine::FileIO::WriteAllBytes(path, game::TablePacker::BuildDataBundle(tables, 1));
  // The reset comes before the grids are set, so the burst starts from them and not from what an
  // earlier benchmark left.
  game::ResetBattleState();
  game::BattleWorld& world = game::BattleWorld::Instance();
  world.SetGrid(std::make_shared<game::BattleWorld::OccupancyGrid>(20, 20));
  // The navigation grid has twice as many cells a side as the occupancy grid, 1,600 against 400.
  world.SetNavigationGrids(std::make_shared<game::BattleWorld::NavigationGrid>(40, 40, uint8_t{10}));
  return root;
}

// The counterpart of PrepareBurst. A benchmark that breaks out of its loop after a failed check
// still reaches it.
void FinishBurst(const std::string& root) {
  game::ResetBattleState();
  game::GameDataRegistry::ResetToStart();
  game::AssetBundleManager::ResetToStart();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

// Each pass needs new units, so creating, checking and destroying them happens with the timer
// paused; only the 200 set-up calls are measured.
void BM_SetupBattleUnitBurst(benchmark::State& state) {
  engine::Runtime runtime;
  // Type 5: space 2, health 100, damage 8, range 1, interval 0.7.
  const std::vector<std::string> troop = Row(35, {{0, "5"}, {5, "Scout"}, {7, "2"}, {15, "1"}, {18, "100"},
                                                  {21, "8"}, {22, "1"}, {30, "1"}, {32, "0.7"}, {34, "-"}});
  const std::string root =
      PrepareBurst({game::TablePacker::Pack(std::string(game::ResourceNames::kTroopTable), {troop})});
  // The row is looked up once, outside the timing, and the shared pointer keeps it alive for all
  // passes.
  const std::shared_ptr<const game::TroopRow> row = game::GameDataRegistry::Instance().GetTroopRow(5);
  if (!row) {
    state.SkipWithError("the troop table did not load");
    return;
  }
  game::UnitStatsModel& model = game::UnitStatsModel::Instance();
  std::vector<game::BattleUnit*> units;
  for (auto _ : state) {
    state.PauseTiming();
    // The pointers of the last pass are dropped here, as their objects were destroyed at its end.
    units.clear();
    for (int32_t i = 0; i < kBurst; ++i) {
      units.push_back(engine::GameObject::Create("unit", nullptr)->AddComponent<game::BattleUnit>());
    }
    state.ResumeTiming();
    for (int32_t i = 0; i < kBurst; ++i) {
      // Unit 45 stands at (5, 2) and gets the number 1045; the numbers 1000 to 1199 differ within
      // a burst.
      model.SetupBattleUnit(*units[static_cast<size_t>(i)], *row, row->id,
                            game::FixedVector::FromFloats(static_cast<float>(i % 20), static_cast<float>(i / 20)),
                            1000 + i, 0, 1, 0, false, false);
    }
    state.PauseTiming();
    // Setting up a unit adds its type's space to the lobby board's count. The troop row gives
    // space 2, so a full burst must read 400.
    if (game::GameFlowController::Instance().GetLobbyBoard().lobbySpaceInUse != 2 * kBurst) {
      state.SkipWithError("a unit was not set up");
      break;
    }
    for (game::BattleUnit* unit : units) engine::Object::Destroy(unit->gameObject());
    // A frame of zero length follows the destroy calls, so the runtime can deal with them before
    // the next units are created, with no game time passing.
    runtime.Step(0.0f);
    // Without this the count would run on, and the second pass would find 800 and fail the check.
    game::GameFlowController::Instance().LobbyBoardForTesting().lobbySpaceInUse = 0;
    state.ResumeTiming();
  }
  FinishBurst(root);
}
BENCHMARK(BM_SetupBattleUnitBurst)->Unit(benchmark::kMicrosecond);

// The commander half of the burst: 200 commander units set up from a row,
// a record and three item values, with the spawn hook off (each gets its
// path agent).
void BM_SetupBattleEntityBurst(benchmark::State& state) {
  engine::Runtime runtime;
  // Commander 1 with level table "bench_levels": level 1 attack 10, health 300, speed 1.2.
  const std::vector<std::string> commander =
      Row(44, {{0, "1"}, {19, "3"}, {20, "1"}, {21, "100"}, {16, "1"}, {29, "bench_levels"}});
  const std::vector<std::string> level = Row(9, {{0, "1"}, {1, "1"}, {2, "10"}, {3, "300"}, {5, "1.2"}});
  // The second table's name must equal the text in column 29 of the commander row, which is how
  // the commander finds its levels.
  const std::string root =
      PrepareBurst({game::TablePacker::Pack(std::string(game::ResourceNames::kCommanderTable), {commander}),
                    game::TablePacker::Pack("bench_levels", {level})});
  const std::shared_ptr<const game::CommanderRow> row = game::GameDataRegistry::Instance().GetCommanderRow(1);
  game::ProgressRecord record(1);
  // The row proves that the commander table loaded; the record's health comes from the level row,
  // so it proves the second table.
  if (!row || record.GetTotalHealth() <= 0.0f) {
    state.SkipWithError("the commander tables did not load");
    return;
  }
  game::ProgressRecordManager::ItemValues items;
  items.insert_or_assign(game::ItemStatType::Health, game::Fixed::FromFloat(0.1f));
  items.insert_or_assign(game::ItemStatType::Attack, game::Fixed::FromFloat(0.05f));
  // The value 2 is what the check after the burst looks for in boostedSkillA, so the two have to
  // change together.
  items.insert_or_assign(game::ItemStatType::Skill1, game::Fixed::FromFloat(2.0f));
  std::vector<game::CommanderUnit*> units;
  for (auto _ : state) {
    state.PauseTiming();
    units.clear();
    for (int32_t i = 0; i < kBurst; ++i) {
      units.push_back(engine::GameObject::Create("commander", nullptr)->AddComponent<game::CommanderUnit>());
    }
    state.ResumeTiming();
    for (int32_t i = 0; i < kBurst; ++i) {
      // All units share the row, the record and the item values; only their positions differ.
      game::ProgressRecordManager::SetupBattleEntity(
          *units[static_cast<size_t>(i)], *row, record,
          game::FixedVector::FromFloats(static_cast<float>(i % 20), static_cast<float>(i / 20)), false, &items);
    }
    state.PauseTiming();
    // Only the last unit is looked at; its boosted skill shows that the loop reached the end and
    // that the item values were applied.
    if (units.back()->boostedSkillA != 2) {
      state.SkipWithError("a commander was not set up");
      break;
    }
    for (game::CommanderUnit* unit : units) engine::Object::Destroy(unit->gameObject());
    runtime.Step(0.0f);
    state.ResumeTiming();
  }
  FinishBurst(root);
}
BENCHMARK(BM_SetupBattleEntityBurst)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
