#pragma once
// The player's base profile. So far the parts the base's timed work and the
// notifications use: the buildings that keep a builder busy, by placement id,
// and the end times of the work under way; and the building level tables,
// one per building type (one shared by types 100 to 114), read on first use
// under the name the type's building type row gives.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/text/OrderedMap.h"

#include "game/base/ModelBase.h"

namespace game {

class Building;
class BuildingLevelTable;
template <class Row>
class BuildingLevelTableOf;
struct BuildingLevelRow;

class PlayerProfile : public ModelBase {
 public:
  static PlayerProfile& Instance() { return InstanceOf<PlayerProfile>(); }

  void Reset() override {
    busyBuildings_.clear();
    workEndMillis.clear();
    mainBuildingLevel = 0;
  }

  // Each building is listed once.
  void AddBusyBuilding(const Building& building);
  void RemoveBusyBuilding(const Building& building);
  bool IsBusy(const Building& building) const;
  int32_t BusyBuilderCount() const { return static_cast<int32_t>(busyBuildings_.size()); }
  // A worker is free while fewer buildings are under work than the player
  // data's worker count.
  bool HasFreeWorkSlot() const;
  // The building listed last among those under work (live on the shown
  // base); null when none is.
  Building* GetLastWorkEntry() const;
  // Kind 1: the main building's level; 0 for another kind.
  int32_t GetValue(int32_t kind) const { return kind == 1 ? mainBuildingLevel : 0; }

  int32_t mainBuildingLevel = 0;

  // Seconds until the earliest end among the buildings under work, from the
  // game clock; 0 when none is under work.
  int32_t GetSecondsToFirstWorkEnd() const;

  // The highest level of the type's level table; 0 for a type without a
  // table or without a building type row.
  int32_t GetMaxLevel(int32_t type);
  // The type's row for a level; null for a level below 1 or above the maximum.
  std::shared_ptr<const BuildingLevelRow> GetLevelRow(int32_t type, int32_t level);
  // The same row as its table's own row class (a capacity row, a main
  // building row, ...); null when the type's table holds another class.
  template <class Row>
  std::shared_ptr<const Row> GetLevelRowOf(int32_t type, int32_t level) {
    if (level < 1) return nullptr;
    const auto* table = dynamic_cast<const BuildingLevelTableOf<Row>*>(LevelTable(type));
    return table != nullptr ? table->FindRow(level) : nullptr;
  }
  // The one table of types 100 to 114, read on first use under the name of
  // `type`'s row.
  std::shared_ptr<BuildingLevelTable> GetSharedLevelTable(int32_t type);
  // Drops the level tables read so far, but those of types 29 and 63, so the
  // others are read again from the current data bundle.
  void DropLevelTables();

  std::vector<int64_t> workEndMillis;  // server ms, one per building under work

 private:
  friend class ModelBase;
  PlayerProfile() = default;

  // The type's table, read on first use; null for a type without one.
  BuildingLevelTable* LevelTable(int32_t type);

  std::vector<int32_t> busyBuildings_;
  engine::OrderedMap<int32_t, std::shared_ptr<BuildingLevelTable>> levelTables_;
  std::shared_ptr<BuildingLevelTable> sharedLevelTable_;
};

}  // namespace game
