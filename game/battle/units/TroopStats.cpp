/*
 * Turns a data row and a spawn order into a unit's fighting values. ApplyRow writes a raw
 * statistic to the unit, reads it back and writes it again with the bonus, so the order of its
 * lines matters. FinishSetup then runs the unit's own hooks and, for a decoy in wave defence,
 * resets side two's sensors. Upgrade sums and modifier offsets come from shared tables, and
 * nothing is kept here between calls.
 */
#include "game/battle/units/TroopStats.h"

#include <string>

#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MovementLayer.h"
#include "game/battle/units/UnitDisplayTable.h"
#include "game/core/DebugLog.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopRow.h"
#include "game/data/rows/TroopType.h"

namespace game {

namespace {

// The troop category's movement layer: ground, air or none; other values
// leave the prefab's layer.
void ApplyMovementLayer(BattleUnit& unit, int32_t category) {
  switch (category) {
    case kTroopWalks:
      unit.movementLayer = kLayerGround;
      break;
    case kTroopFlies:
    case kTroopFliesToo:
      unit.movementLayer = kLayerAir;
      break;
    case kTroopUnplaced:
      unit.movementLayer = kLayerUnregistered;
      break;
    default:
      break;
  }
}

}  // namespace

float TroopStats::Primary(const TroopRow& row, int32_t level) {
  const float base = static_cast<float>(row.column18);
  if (level <= 0) return base;
  // With a base of 100 and increments of 10 and 12 for the first two levels, level 2 gives 122.
  return base + GameDataRegistry::Instance().GetUpgradeFloatSumC(TroopIndex(row.id), level);
}

float TroopStats::Secondary(const TroopRow& row, int32_t level) {
  if (level <= 0) return row.baseSecondaryStat;
  return row.baseSecondaryStat + GameDataRegistry::Instance().GetUpgradeFloatSumB(TroopIndex(row.id), level);
}

float TroopStats::ModifiedValueA(const TroopRow& row, int32_t modifierId) {
  return UnitDisplayTable::AddOffsetA(modifierId, row.stageValue1);
}

float TroopStats::ModifiedValueB(const TroopRow& row, int32_t modifierId) {
  return UnitDisplayTable::AddOffsetB(modifierId, row.stageValue2);
}

float TroopStats::MoveSpeed(const TroopRow& row, int32_t modifierId) {
  return UnitDisplayTable::ScaleByPercent(modifierId, row.stageScaledValue);
}

int32_t TroopStats::AttackGroupOf(TroopType type) {
  const int32_t id = TroopIndex(type);
  if (id <= 5 || type == TroopType::Burrower) return 1;
  if (id <= 10) return 2;
  return 3;
}

Fixed TroopStats::ApplyBonus(const BattleUnit& unit, Fixed value, int32_t bonus, int32_t bonusId) {
  // The flag exempts health as well as damage, since both bonuses pass through here.
  if (unit.fixedDamage) return value;
  if (100 + int64_t{bonus} <= 0) {
    DebugLog::Error("Bonus " + std::to_string(bonus) + " of id " + std::to_string(bonusId) + " ignored");
    return value;
  }
  // A bonus of 25 gives a factor of 125 / 100 = 1.25 and one of -40 gives 0.6; -100 and below have
  // already returned.
  return Fixed::MultiplyByFloat(value, static_cast<float>(100 + bonus) / 100.0f);
}

void TroopStats::ApplyRow(BattleUnit& unit, const TroopRow& row, const TroopSpawn& spawn) {
  unit.SetPosition(spawn.position);
  // Must be set before the damage bonus further down, which takes its attack group from this
  // field.
  unit.spawnType = spawn.type;
  unit.SetTroopType(spawn.type);
  if (spawn.type == TroopType::Burrower) {
    unit.behaviourFlag = 1;
    unit.SetTargetable(false);
  }
  // The base goes in first because the next line reads the maximum back from the unit to scale it.
  unit.SetMaxHealth(Fixed::FromFloat(Primary(row, spawn.statLevel)));
  unit.SetMaxHealth(ApplyBonus(unit, unit.GetMaxHealth(), spawn.healthBonus, kHealthBonusId));
  unit.SetMaxShield(Fixed::Zero);
  unit.SetAttackDamage(Fixed::FromFloat(Secondary(row, spawn.statLevel)));
  unit.notCounted = spawn.uncounted;
  // What the damage getter gives (buffs and factors included), not the base.
  unit.SetAttackDamage(
      ApplyBonus(unit, unit.GetAttackDamage(), spawn.damageBonus, AttackGroupOf(unit.spawnType)));
  unit.attackRange = Fixed::FromFloat(row.column22);
  unit.areaRadius = Fixed::FromFloat(row.column23);
  unit.projectileParamA = row.column24;
  unit.targetLayers = row.column25;
  unit.attackMode = row.column26;
  unit.damageKind = row.column27;
  // Being held or stationary takes precedence over the row, so the battle modifier has no effect
  // on such a unit's speed. The held speed is tiny but not zero.
  unit.moveSpeed = Fixed::FromFloat(spawn.hold || unit.stationary ? kHeldSpeed : MoveSpeed(row, spawn.modifierId));
  unit.SetSpeed(Fixed::FromFloat(row.column32));
  // The reduction shortens the attack interval, exempt or not; one of 100 %
  // or more would stop or reverse the clock: no reduction.
  const float keep = 100.0f - static_cast<float>(spawn.intervalBonus);
  if (keep > 0.0f) {
    // A reduction of 20 keeps 80, so an interval of 1.5 becomes 1.5 x 80 / 100 = 1.2. A negative
    // reduction keeps more than 100 and lengthens the interval.
    unit.SetSpeed(Fixed::DivideByFloat(Fixed::MultiplyByFloat(unit.GetSpeed(), keep), 100.0f));
  } else {
    DebugLog::Error("Attack interval reduction of 100 % or more ignored");
  }
  unit.projectileParamD = Fixed::FromFloat(row.column33);
  unit.hitRating = Fixed::FromFloat(ModifiedValueA(row, spawn.modifierId));
  unit.secondRating = Fixed::FromFloat(ModifiedValueB(row, spawn.modifierId));
  unit.SetId(spawn.battleId);
  unit.seeker = spawn.sideFlag != 0;
  unit.markFlag = spawn.markFlag;
  ApplyMovementLayer(unit, row.typeFlag);
}

void TroopStats::FinishSetup(BattleUnit& unit, const TroopRow& row) {
  unit.AfterSpawnSetup();
  unit.SnapMarkerObject();
  // The row's id decides here, not the type stored on the unit, so both must come from the same
  // troop.
  if (BattleHost::Current().WaveDefenceBattle() && row.id == TroopType::Decoy) {
    ResetSideTwoSensors(BattleWorld::Instance().GetSide2Targets());
  }
}

void TroopStats::ResetSideTwoSensors(const TargetList<TargetSensor>& sensors) {
  for (const std::shared_ptr<TargetSensor>& sensor : sensors) {
    // Empty entries are ruled out first, since the presence test needs the sensor's entity.
    if (sensor && BattleEntity::Present(sensor->Entity())) sensor->Reset();
  }
}

}  // namespace game
