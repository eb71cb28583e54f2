#pragma once
// The player's unit levels and the three upgrade lanes: which unit type each
// holds (0: idle), the level it upgrades from and when it started, and the
// lane operations of the upgrade screens, which tell the server.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/text/OrderedMap.h"

#include "game/base/ModelBase.h"

namespace game {

class UnitLevelIndex : public ModelBase {
 public:
  struct Lane {
    int32_t unit = 0;          // unit type id; 0 = idle
    int32_t level = 0;         // the unit's stored level
    int64_t startMillis = 0;   // server ms when the upgrade started
  };

  static UnitLevelIndex& Instance() { return InstanceOf<UnitLevelIndex>(); }
  void Reset() override {
    lanes_ = {};
    levels_.clear();
  }

  // The upgrade lane of a unit type: 17 -> 1, 18 -> 2, below 6 -> 1, 6 to
  // 10 -> 2, 11 to 16 -> 3, any other type 0.
  static int32_t GetLaneOfType(int32_t unitType);
  // The stored level of a unit type; 0 for a type without one.
  int32_t GetLevel(int32_t unitType) const;
  void SetLevel(int32_t unitType, int32_t level) { levels_.insert_or_assign(unitType, level); }

  void SetLane(int32_t lane, Lane value);
  // The levels reply: unit types 1 to 18 back to level 1, then the reply's
  // (unit type, level) pairs in order.
  void ApplyLevels(const std::vector<std::pair<int32_t, int32_t>>& levels);
  // The lanes reply: each lane keeps its unit type while its start is not 0
  // (else it is idle) and the start in milliseconds; the receipt time is kept.
  void SetLanes(int32_t unit1, int64_t start1, int32_t unit2, int64_t start2, int32_t unit3, int64_t start3);
  int64_t lanesReceivedMs = 0;
  // Lane 1, 2 or 3 holds a unit type; false for any other lane number.
  bool IsLaneBusy(int32_t lane) const;
  // Lane 1 or 2's unit; any other lane number reads lane 3.
  int32_t GetLaneUnit(int32_t lane) const;
  // The upgrade's duration (the unit's row of level stored + 1) minus the
  // seconds since the start; 0 or less once due. The int32 maximum for a
  // lane number other than 1..3 and for a level beyond the unit's table.
  int32_t GetLaneRemainingSeconds(int32_t lane) const;

  // Puts the type into its lane, started now, and tells the server. A type
  // without a lane is not started.
  void StartLane(int32_t unitType);
  // The lane's type gets its next level, the server hears of it, and the
  // lane empties. An idle lane (or a lane number other than 1..3) does
  // nothing. The premium amount was spent by the caller.
  void CompleteLane(int32_t lane);
  void FinishLaneNow(int32_t premiumAmount, int32_t lane);
  void BuyLevelNow(int32_t premiumAmount, int32_t lane);

 private:
  friend class ModelBase;
  UnitLevelIndex() = default;
  // The lane's unit type after raising its level and emptying the lane; 0
  // for an idle lane.
  int32_t TakeLevelUp(int32_t lane);
  std::array<Lane, 3> lanes_{};
  engine::OrderedMap<int32_t, int32_t> levels_;
};

}  // namespace game
