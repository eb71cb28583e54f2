#pragma once
// The player's base profile: what the base's timed work and the notifications
// use (the buildings that keep a builder busy, by placement id, and the end
// times of the work under way), and the building levels, which it hands on
// to their model (BuildingLevels) so that the models read them without the
// base. It keeps no table of work names by work id: the building type row
// carries no work id to look one up by, so a work's name is its type's name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"

#include "game/core/ModelBase.h"
#include "game/models/BuildingLevels.h"

namespace game {

class Building;

class PlayerProfile : public ModelBase {
 public:
  // Analytics attribute that follows the main building's level.
  static constexpr std::string_view kMainLevelAttribute = BuildingLevels::kMainLevelAttribute;

  static PlayerProfile& Instance() { return InstanceOf<PlayerProfile>(); }

  // A new login: the work list and the end times go (the levels are
  // BuildingLevels', which a new login resets as a model of its own).
  void Reset() override {
    workList_.clear();
    workEndTimes_.clear();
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

  // The building levels (BuildingLevels has them).
  void SetValue(int32_t type, int32_t level) { BuildingLevels::Instance().SetValue(type, level); }
  int32_t GetValue(int32_t type) const { return BuildingLevels::Instance().GetValue(type); }
  int32_t GetMaxLevel(int32_t type) { return BuildingLevels::GetMaxLevel(type); }
  std::shared_ptr<const BuildingLevelRow> GetLevelRow(int32_t type, int32_t level) {
    return BuildingLevels::GetLevelRow(type, level);
  }
  template <class Row>
  std::shared_ptr<const Row> GetLevelRowOf(int32_t type, int32_t level) {
    return BuildingLevels::GetLevelRowOf<Row>(type, level);
  }
  std::shared_ptr<BuildingLevelTable> GetSharedLevelTable(int32_t type) {
    return BuildingLevels::GetSharedLevelTable(type);
  }

 private:
  friend class ModelBase;
  PlayerProfile() = default;

  std::vector<engine::Ref<Building>> workList_;
  engine::OrderedMap<int32_t, int64_t> workEndTimes_;  // building id -> Unix seconds
};

}  // namespace game
