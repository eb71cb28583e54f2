#pragma once
// The player's unit levels and the three upgrade lanes. An upgrade raises one
// unit type by one level and runs in the type's lane, so at most three run at
// once; each lane is gated by the level of its research building. The server
// owns levels and lanes: its replies fill them, every change is sent.
//
// Levels hold exactly the keys 1 to 18. A model reset keeps levels and lanes
// while the same account signs in again; a different signed-in user id puts
// them back into their initial state (every type at level 1, lanes idle).

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/data/rows/TroopType.h"
#include "game/models/AccountScope.h"

namespace game {

// What keeps a unit type from its next level.
enum class UpgradeBlocker : int32_t {
  None = 0,            // may be upgraded now
  BuildingTooLow = 1,  // its research building's level is too low
  MaxLevel = 2,        // it is at its maximum level
};

class PlacedBuilding;

class UnitLevelIndex : public ModelBase {
 public:
  static constexpr int32_t kNever = 2147483647;

  static UnitLevelIndex& Instance() { return InstanceOf<UnitLevelIndex>(); }
  void Reset() override;
  // Types 1 to 18 at level 1, lanes idle, no lane check yet.
  void InitLevels();

  // The research building type that gates a unit type's lane: 63 for 11 to
  // 16, 6 for 6 to 10 and 18, 5 for every other type.
  static int32_t ResearchBuildingTypeOf(TroopType unitType);

  // The stored level; 0 for a type that is not a key.
  int32_t GetLevel(TroopType unitType) const;
  // Stores the level of a type that is a key (1 to 18); others are ignored.
  void SetLevel(TroopType unitType, int32_t level);
  // The levels reply: types 1 to 18 back to level 1, then the pairs in order.
  void LoadLevels(const std::vector<std::pair<TroopType, int32_t>>& levels);
  // The lanes reply (starts in Unix seconds): a lane holds its unit while its
  // start is non-zero; starts are kept in milliseconds; the check time is now.
  void SetLanes(TroopType unit1, int64_t start1, TroopType unit2, int64_t start2, TroopType unit3, int64_t start3);

  // Lane 1, 2 or 3 holds a unit type; false for any other lane number.
  bool IsLaneBusy(int32_t lane) const;
  // Lane 1 or 2's unit; any other lane number reads lane 3.
  TroopType GetLaneUnit(int32_t lane) const;
  // 1 for an idle lane (lane numbers other than 1 to 3 read as idle), else
  // the level of the lane's unit + 1.
  int32_t GetLaneTargetLevel(int32_t lane) const;
  // What keeps a unit type from its next level.
  UpgradeBlocker GetUpgradeBlocker(TroopType unitType) const;
  // The lane is idle and some type 1 to 18 of this lane has blocker 0.
  static bool CanStartUpgradeInLane(int32_t lane);
  // Some type 1 to 18 has a next-level row whose required building level is
  // at most the building's level (lanes are not looked at).
  bool IsAnyUpgradeAvailable(const PlacedBuilding& building) const;
  // 0 without the row.
  static int32_t GetRequiredBuildingLevel(TroopType unitType, int32_t level);
  // Seconds of the next level's upgrade; kNever beyond the maximum level or
  // for a type without a lane.
  int32_t GetNextLevelDuration(TroopType unitType) const;
  // The upgrade's duration minus the whole seconds since its start, in 32
  // bits: 0 or less once due. kNever for an idle lane, a target beyond the
  // unit's maximum level and lane numbers other than 1 to 3.
  int32_t GetLaneRemainingSeconds(int32_t lane) const;
  // Remaining seconds over the lane unit's next-level duration; 0 when that
  // duration is 0. Lane numbers other than 1 and 2 read lane 3.
  float GetLaneRemainingFraction(int32_t lane) const;

  // Puts the type into its lane, started now (nothing is stored for a type
  // without a lane), and tells the server (also for lane 0).
  void StartUpgrade(TroopType unitType);
  // The four ways a lane ends: its unit is raised to the target level, the
  // server hears of it and the lane is idle. An idle lane ends nothing. Lane
  // numbers other than 1 and 2 address lane 3.
  void CompleteLane(int32_t lane);
  void FinishLaneForPremium(int32_t cost, int32_t lane);
  void FinishLaneFree(int32_t lane);
  void BuyUpgradeInstantly(int32_t cost, int32_t lane);

  // A lane held while its research building is under work: its start moves
  // on by the time since the lane's own last check, or since the lanes reply
  // when that came later, so its remaining time stands still. Nothing before
  // either, or for an idle lane; lane numbers other than 1 to 3 are ignored.
  void HoldLane(int32_t lane);
  // The lane's check time becomes now.
  void MarkLaneChecked(int32_t lane);

  // Unit type per lane (0 idle) and its start in server milliseconds.
  std::array<TroopType, 3> LaneUnit{};
  std::array<int64_t, 3> LaneStartTime{};
  // Milliseconds of the last lanes reply; 0 until the first.
  int64_t LastLaneCheckTime = 0;
  // Milliseconds of each lane's last check by its building; 0 until the
  // first. Kept per lane, so that one lane's check never shortens another
  // lane's hold.
  std::array<int64_t, 3> LaneCheckTime{};

 private:
  friend class ModelBase;
  UnitLevelIndex() = default;
  static size_t SlotOf(int32_t lane) { return lane == 1 ? 0 : lane == 2 ? 1 : 2; }
  // Raises the lane's unit to its target level and empties the lane; the
  // unit type, or 0 for an idle lane.
  TroopType EndLane(int32_t lane);

  engine::OrderedMap<TroopType, int32_t> levels_;
  // The signed-in user id the levels belong to.
  AccountScope account_;
};

}  // namespace game
