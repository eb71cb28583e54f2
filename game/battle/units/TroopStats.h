#pragma once
// A troop's statistics from its data row, and its set-up on a unit just
// built from its prefab. A statistic at level n is the row's base plus the
// increments of the upgrade levels 1 to n (none for n <= 0). The values the
// player's side brings (the bonuses of the count tables, the battle's
// modifier, the level the army holds) come in a TroopSpawn: the client's
// unit model fills it, a battle without a client takes no bonuses.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/core/FixedVector.h"
#include "game/battle/core/TargetList.h"
#include "game/core/Fixed.h"
#include "game/data/rows/TroopType.h"

namespace game {

class BattleUnit;
class TargetSensor;
struct TroopRow;

// One troop as it enters the battle.
struct TroopSpawn {
  TroopType type{};
  FixedVector position;
  int32_t battleId = 0;
  uint8_t sideFlag = 0;
  uint8_t markFlag = 0;
  int32_t statLevel = 0;  // the level whose statistics the unit takes
  bool hold = false;      // held in place (the held speed)
  bool uncounted = false;
  int32_t modifierId = 1;  // the battle modifier's row
  // Percent bonuses of the side's count table: health (bonus 4), damage
  // (the attack group's bonus), and the attack interval's reduction (the
  // own table's bonus 5).
  int32_t healthBonus = 0;
  int32_t damageBonus = 0;
  int32_t intervalBonus = 0;
};

class TroopStats {
 public:
  static constexpr int32_t kHealthBonusId = 4;
  static constexpr int32_t kIntervalBonusId = 5;
  static constexpr float kHeldSpeed = 0.001f;

  static float Primary(const TroopRow& row, int32_t level);
  static float Secondary(const TroopRow& row, int32_t level);
  // Troop columns 28 and 29 plus the battle modifier's offsets, column 30
  // scaled by its percentage; the columns unchanged without a modifier row.
  static float ModifiedValueA(const TroopRow& row, int32_t modifierId);
  static float ModifiedValueB(const TroopRow& row, int32_t modifierId);
  static float MoveSpeed(const TroopRow& row, int32_t modifierId);
  // The attack group of a type: 1 up to 5 and for 17, 2 for 6 to 10, 3 for
  // every other type.
  static int32_t AttackGroupOf(TroopType type);
  // value x (100 + bonus) / 100; a bonus-exempt unit keeps the value, and
  // 100 + bonus <= 0 (a bonus that would zero or negate it) is taken as no
  // bonus (logged under the bonus id).
  static Fixed ApplyBonus(const BattleUnit& unit, Fixed value, int32_t bonus, int32_t bonusId);

  // The set-up from the row: position, type, health and damage with their
  // bonuses, ranges, row values, move speed (the held speed when held or
  // stationary), attack interval less its reduction, ratings, battle id,
  // side and mark flags and the movement layer.
  static void ApplyRow(BattleUnit& unit, const TroopRow& row, const TroopSpawn& spawn);
  // What follows the row: the unit's after-spawn hooks and its marker; a
  // decoy (row 13) in the wave-defence mode resets the side-two sensors.
  static void FinishSetup(BattleUnit& unit, const TroopRow& row);
  // Every registration of the list that is an active target sensor gets
  // its reset.
  static void ResetSideTwoSensors(const TargetList<TargetSensor>& sensors);
};

}  // namespace game
