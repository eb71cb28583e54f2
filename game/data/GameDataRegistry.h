#pragma once
// Where the static data lives at run time: one slot per table, each table
// created, read and parsed on the first request for one of its rows and
// kept for the registry's life. Look-ups return the row for a key or
// nullptr; rows are shared, so a row a caller holds stays valid after the
// registry is reset.
//
// Adding a table: a row class with its column list and a table class
// (TableColumn.h, KeyedTable.h), then here one slot and a getter:
//
//   std::shared_ptr<TroopTable> troops_;                  // slot
//   std::shared_ptr<const TroopRow> GetTroopRow(int32_t id) {
//     return Use(troops_).Find(id);                        // loads on first use
//   }
//
// The building type and player level tables load only in the preload;
// their getters look up without loading and give nullptr before it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/AvatarRow.h"
#include "game/data/BattleRow.h"
#include "game/data/BattleSettingsTable.h"
#include "game/data/BuildingTypeRow.h"
#include "game/data/CommanderRow.h"
#include "game/data/PlayerLevelRow.h"
#include "game/data/TroopRow.h"
#include "game/data/UpgradeLevelRow.h"

namespace game {

// One table the registry has read, for start-up reports.
struct LoadedTableInfo {
  std::string name;
  size_t rows = 0;
  bool complete = false;
  DataTable::ReadStatus status = DataTable::ReadStatus::NotRead;
};

class GameDataRegistry {
 public:
  static GameDataRegistry& Instance();
  // Replaces the registry with an empty one (no tables, not preloaded) and
  // has the hash manifest read again on the next table read, so tables come
  // from the current data bundle as they are next used.
  static void ResetRegistry();

  // Loads, once per registry: the game constants, the building type and
  // player level tables, the tutorial's action index, the combat data and
  // battle settings, then the troop, commander, upgrade level and battle
  // tables. The first steps replace whatever their slots held; the last four
  // only load. Sets the preloaded mark when every table parsed completely;
  // false (and the mark left unset, so the next call tries again) otherwise.
  bool PreloadBattleTables();
  bool preloaded() const { return preloaded_; }

  // ---- preload only: nullptr (or empty) before the preload ----
  std::shared_ptr<const PlayerLevelRow> GetPlayerLevelRow(int32_t level) const;
  std::shared_ptr<const BuildingTypeRow> GetBuildingTypeRow(int32_t typeId) const;
  // The rows of a category (0..7) in file order; a category outside 0..7 is
  // a caller error: logged, empty list.
  const std::vector<std::shared_ptr<const BuildingTypeRow>>& GetBuildingTypesOfCategory(int32_t category) const;
  std::shared_ptr<const PlayerLevelTable> GetPlayerLevelTable() const { return playerLevels_; }

  // ---- loaded on first use ----
  std::shared_ptr<const TroopRow> GetTroopRow(int32_t id);
  std::shared_ptr<const CommanderRow> GetCommanderRow(int32_t id);
  std::shared_ptr<const UpgradeLevelRow> GetUpgradeLevelRow(int32_t trackType, int32_t level);
  // The number of consecutive levels from 1 the upgrade level table has for a track.
  int32_t GetUpgradeMaxLevel(int32_t trackType);
  std::shared_ptr<const BattleTable> GetBattleTable();
  std::shared_ptr<const BattleRow> GetBattleRow(int32_t id);
  // The first avatar row with that id.
  std::shared_ptr<const AvatarRow> GetAvatarRow(int32_t id);
  const std::vector<std::shared_ptr<const AvatarRow>>& GetAvatarRows();

  // The tables read so far, in the order they were read.
  std::vector<LoadedTableInfo> LoadedTables() const;

  // A fresh registry and manifest, as after ResetRegistry.
  static void ResetForTesting();

 private:
  GameDataRegistry() = default;

  // The slot's table, created, stored, read and parsed when the slot is empty.
  template <class Table>
  Table& Use(std::shared_ptr<Table>& slot) {
    if (!slot) Reload(slot);
    return *slot;
  }
  // A fresh table object in the slot, read and parsed.
  template <class Table>
  void Reload(std::shared_ptr<Table>& slot) {
    Forget(slot.get());
    slot = std::make_shared<Table>();
    loadOrder_.push_back(slot);
    slot->Load();
    slot->FinishLoad();
  }
  void Forget(const TableDefinition* table);

  // Preload steps whose tables belong to parts still to come.
  void LoadGameConstants();
  void BuildTutorialActionIndex();
  void LoadBattleSettings();

  std::shared_ptr<PlayerLevelTable> playerLevels_;
  std::shared_ptr<BuildingTypeTable> buildingTypes_;
  std::shared_ptr<TroopTable> troops_;
  std::shared_ptr<CommanderTable> commanders_;
  std::shared_ptr<UpgradeLevelTable> upgradeLevels_;
  std::shared_ptr<BattleTable> battles_;
  std::shared_ptr<AvatarTable> avatars_;
  std::shared_ptr<BattleSettingsTable> battleSettings_;

  std::vector<std::shared_ptr<const TableDefinition>> loadOrder_;
  bool preloaded_ = false;
};

}  // namespace game
