#pragma once
// The player's base profile: what the base's timed work and the notifications
// use (the buildings that keep a builder busy, by placement id, and the end
// times of the work under way), the values by building type, and the building
// level tables, one per building type (one shared by types 100 to 114), which
// the data registry reads and keeps (GameDataRegistry::GetLevelTable). It
// keeps no table of work names by work id: the building type row carries no
// work id to look one up by, so a work's name is its type's name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"

#include "game/core/ModelBase.h"

namespace game {

class Building;
class BuildingLevelTable;
template <class Row>
class BuildingLevelTableOf;
struct BuildingLevelRow;

class PlayerProfile : public ModelBase {
 public:
  // Analytics attribute that follows the main building's level.
  static constexpr std::string_view kMainLevelAttribute = "main_building_level";

  static PlayerProfile& Instance() { return InstanceOf<PlayerProfile>(); }

  // A new login: the tracked levels of types 1, 8, 13 and 61, the work list
  // and the end times go; the highest type-2 level and the tables stay.
  void Reset() override {
    workList_.clear();
    workEndTimes_.clear();
    mainBuildingLevel = 0;
    trackedLevel8_ = 0;
    trackedLevel13_ = 0;
    trackedLevel61_ = 0;
  }

  // The work list: buildings under construction or upgrade, each once, in
  // the order added. Adding records the work's end time (Unix seconds):
  // for a building met before, now + its remaining seconds; else its timer
  // start + the next level's duration.
  void AddToWorkList(Building& building);
  // Told after every addition to the work list (the HUD redraws its free
  // builder count); the handle removes the listener.
  static int64_t AddWorkListListener(std::function<void()> listener);
  static void RemoveWorkListListener(int64_t handle);
  void RemoveFromWorkList(const Building& building);
  // Empties the list; the end times stay.
  void ClearWorkList() { workList_.clear(); }
  bool IsInWorkList(const Building& building) const;
  // The live buildings listed.
  int32_t GetWorkListCount() const;
  // The live building added last; null when none is.
  Building* GetLastInWorkList() const;
  // A slot is free while fewer buildings are under work than the player
  // data's worker count; the free count goes negative past it.
  bool HasFreeWorkSlot() const;
  int32_t GetFreeWorkSlots() const;
  // max(0, end - now) for the building id; 0 without an end time.
  int32_t GetWorkRemainingSeconds(int32_t buildingId) const;
  // The smallest (end - now) over the end times, an entry replacing a
  // result of 0; negative when an end has passed; 0 without entries.
  int32_t GetSoonestWorkRemaining() const;
  // Stat bar fill of the upgrade window for levels 1..12; 1 otherwise.
  static float GetLevelFillFraction(int32_t level);

  // Tracked levels: type 1 (the main building), 8 and 13 as last stored,
  // 2 and 61 the highest stored; other types keep nothing.
  void SetValue(int32_t type, int32_t level);
  int32_t GetValue(int32_t type) const;

  // Tracked level of type 1.
  int32_t mainBuildingLevel = 0;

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

 private:
  friend class ModelBase;
  PlayerProfile() = default;

  // The registry's table of the type (GameDataRegistry::GetLevelTable).
  static BuildingLevelTable* LevelTable(int32_t type);

  std::vector<engine::Ref<Building>> workList_;
  engine::OrderedMap<int32_t, int64_t> workEndTimes_;  // building id -> Unix seconds
  int32_t trackedLevel2_ = 0;
  int32_t trackedLevel8_ = 0;
  int32_t trackedLevel13_ = 0;
  int32_t trackedLevel61_ = 0;
};

}  // namespace game
