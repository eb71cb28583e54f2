#pragma once
// The model of unit statistics as far as the battle needs it: the statistics
// of a unit type at a level, the running battle unit id, and the set-up of a
// battle unit just created from its prefab from the type's troop row.
//
// A statistic at level n is the troop row's base plus the increments of the
// upgrade levels 1 to n (none for n <= 0, so a type at level 0 keeps its
// row's base and the level table is not read).

#include <cstdint>

#include "engine/text/OrderedMap.h"
#include "game/battle/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/models/UnitCountEntry.h"

namespace game {

class BattleUnit;
struct TroopRow;

class UnitStatsModel {
 public:
  static UnitStatsModel& Instance();
  static void ResetForTesting();

  // The highest grade searched for troops of kind 2.
  static inline int32_t MaxGrade = 6;

  // Battle maximum health and attack damage.
  static float GetPrimaryStat(const TroopRow& row, int32_t level);
  static float GetSecondaryStat(const TroopRow& row, int32_t level);

  // Places the unit and writes its type, health, damage, ranges, sensor
  // values, move speed (0.001 when held or stationary), attack interval,
  // ratings, battle id and movement layer from the row, with the bonus
  // values of InventoryCounts on health (group 4), damage (the type's attack
  // group) and attack interval (group 5). The deployed space and the mark
  // flag come with the unit spawners, which do not exist yet.
  void SetupBattleUnit(BattleUnit& unit, const TroopRow& row, int32_t type, FixedVector position, int32_t battleId,
                       int32_t level, bool hold, bool uncounted);

  // value × (100 + b) / 100, b the bonus group's value of the unit's side:
  // the own table when the battle layout flag differs from the unit's side
  // (seeker), else the opponent's. A unit with fixed damage keeps the value.
  static Fixed ApplyBonus(const BattleUnit& unit, Fixed value, int32_t group);
  // The attack group of a unit type in the set-up: 1 up to 5 and for 17, 2
  // for 6 to 10, 3 for every other type.
  static int32_t AttackGroupOf(int32_t type);

  // Space available for units; 0 until the buildings are counted. The
  // capacity computation of the main scene stores its sum here.
  int32_t GetArmyCapacity() const { return armyCapacity_; }
  void SetArmyCapacity(int32_t capacity) { armyCapacity_ = capacity; }
  // Army space in use by the owned units.
  int32_t GetArmySize() const { return armySize_; }
  void SetArmySize(int32_t size) { armySize_ = size; }
  // The units waiting in all production queues.
  static int32_t GetTotalQueuedUnits();

  // The player's units by type, one entry per type, in the order of first
  // addition.
  const UnitCountEntry* FindEntry(int32_t unitType) const { return ownedEntries_.find(unitType); }
  const engine::OrderedMap<int32_t, UnitCountEntry>& GetEntries() const { return ownedEntries_; }
  // Adds to a type's owned count (a new type gets an entry with the count).
  // The army size stays; callers recompute it.
  void AddCount(int32_t unitType, int16_t count);
  // The owned unit counts reply: the counts are emptied and refilled in
  // reply order.
  void ApplyUnitCounts(const engine::OrderedMap<int32_t, int32_t>& counts);

  // The id the next battle unit gets; 1 at first.
  int32_t GetNextUnitId() const { return nextUnitId_; }
  void SetNextUnitId(int32_t id) { nextUnitId_ = id; }

  // ---- units moving into and out of garrisons ----
  // One unit of the type less and its space freed; nothing without one.
  void RemoveOne(int32_t unitType);
  // One unit of the type more (a new type gets an entry), the army size
  // counted again.
  void AddOne(int32_t unitType);
  // The army size plus the units waiting in production.
  int32_t GetArmySizeWithQueued() const { return armySize_ + GetTotalQueuedUnits(); }

 private:
  UnitStatsModel() = default;

  int32_t nextUnitId_ = 1;
  int32_t armyCapacity_ = 0;
  int32_t armySize_ = 0;
  engine::OrderedMap<int32_t, UnitCountEntry> ownedEntries_;
};

}  // namespace game
