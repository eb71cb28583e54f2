#include "game/models/UnitStatsModel.h"

#include "game/base/PlayerDataLoader.h"
#include "game/battle/core/Fixed.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/InventoryCounts.h"
#include "game/data/rows/TroopRow.h"
#include "game/scene/MainSceneController.h"

namespace game {

namespace {

UnitStatsModel*& InstanceSlot() {
  static UnitStatsModel* instance = nullptr;
  return instance;
}

constexpr float kHeldSpeed = 0.001f;

// The troop category's movement layer: ground, air or none; other values
// leave the prefab's layer.
void ApplyMovementLayer(BattleUnit& unit, int32_t category) {
  if (category == 1) unit.movementLayer = 0;
  if (category == 2 || category == 4) unit.movementLayer = 1;
  if (category == 3) unit.movementLayer = 2;
}

}  // namespace

UnitStatsModel& UnitStatsModel::Instance() {
  auto& slot = InstanceSlot();
  if (slot == nullptr) slot = new UnitStatsModel();
  return *slot;
}

int32_t UnitStatsModel::GetTotalQueuedUnits() { return PlayerDataLoader::Instance().GetTotalQueued(); }

void UnitStatsModel::AddCount(int32_t unitType, int16_t count) {
  if (UnitCountEntry* entry = ownedEntries_.find(unitType)) {
    entry->count += count;
  } else {
    ownedEntries_.insert_or_assign(unitType, UnitCountEntry{unitType, count});
  }
}

void UnitStatsModel::ResetForTesting() {
  delete InstanceSlot();
  InstanceSlot() = nullptr;
}

float UnitStatsModel::GetPrimaryStat(const TroopRow& row, int32_t level) {
  const float base = static_cast<float>(row.column18);
  if (level <= 0) return base;
  return base + GameDataRegistry::Instance().GetUpgradeFloatSumC(row.id, level);
}

float UnitStatsModel::GetSecondaryStat(const TroopRow& row, int32_t level) {
  if (level <= 0) return row.baseSecondaryStat;
  return row.baseSecondaryStat + GameDataRegistry::Instance().GetUpgradeFloatSumB(row.id, level);
}

void UnitStatsModel::SetupBattleUnit(BattleUnit& unit, const TroopRow& row, int32_t type, FixedVector position,
                                     int32_t battleId, int32_t level, bool hold, bool uncounted) {
  unit.SetPosition(position);
  unit.SetTypeId(type);
  if (type == 17) unit.SetTargetable(false);
  unit.SetMaxHealth(Fixed::FromFloat(GetPrimaryStat(row, level)));
  unit.SetMaxHealth(ApplyBonus(unit, unit.GetMaxHealth(), 4));
  unit.SetMaxShield(Fixed::Zero);
  unit.SetAttackDamage(Fixed::FromFloat(GetSecondaryStat(row, level)));
  // What the damage getter gives (buffs and factors included), not the base.
  unit.SetAttackDamage(ApplyBonus(unit, unit.GetAttackDamage(), AttackGroupOf(type)));
  unit.notCounted = uncounted;
  unit.attackRange = Fixed::FromFloat(row.column22);
  unit.areaRadius = Fixed::FromFloat(row.column23);
  unit.projectileParamA = row.column24;
  unit.targetLayers = row.column25;
  unit.attackMode = row.column26;
  unit.damageKind = row.column27;
  unit.moveSpeed = Fixed::FromFloat(hold || unit.stationary ? kHeldSpeed : row.stageScaledValue);
  unit.SetSpeed(Fixed::FromFloat(row.column32));
  // Bonus 5 of the own table shortens the attack interval, fixed damage or not.
  const float b5 = static_cast<float>(InventoryCounts::Instance().GetValue(true, 5));
  unit.SetSpeed(Fixed::DivideByFloat(Fixed::MultiplyByFloat(unit.GetSpeed(), 100.0f - b5), 100.0f));
  unit.projectileParamD = Fixed::FromFloat(row.column33);
  unit.hitRating = Fixed::FromFloat(row.stageValue1);
  unit.secondRating = Fixed::FromFloat(row.stageValue2);
  unit.SetId(battleId);
  ApplyMovementLayer(unit, row.typeFlag);
}

Fixed UnitStatsModel::ApplyBonus(const BattleUnit& unit, Fixed value, int32_t group) {
  if (unit.fixedDamage) return value;
  const bool own = MainSceneController::IsBattleLayout != unit.seeker;
  const int32_t b = InventoryCounts::Instance().GetValue(own, group);
  return Fixed::MultiplyByFloat(value, static_cast<float>(100 + b) / 100.0f);
}

int32_t UnitStatsModel::AttackGroupOf(int32_t type) {
  if (type <= 5 || type == 17) return 1;
  if (type <= 10) return 2;
  return 3;
}

void UnitStatsModel::ApplyUnitCounts(const engine::OrderedMap<int32_t, int32_t>& counts) {
  ownedEntries_.clear();
  for (const auto& [unitType, count] : counts) ownedEntries_.insert_or_assign(unitType, UnitCountEntry{unitType, count});
}

// ---- units moving into and out of garrisons ----

void UnitStatsModel::RemoveOne(int32_t unitType) {
  const UnitCountEntry* entry = ownedEntries_.find(unitType);
  if (entry == nullptr || entry->count <= 0) return;
  const int32_t space = entry->GetSpace();
  AddCount(unitType, -1);
  armySize_ -= space;
}

void UnitStatsModel::AddOne(int32_t unitType) {
  AddCount(unitType, 1);
  int32_t size = 0;
  for (const auto& [type, entry] : ownedEntries_) size += entry.count * entry.GetSpace();
  armySize_ = size;
}

}  // namespace game
