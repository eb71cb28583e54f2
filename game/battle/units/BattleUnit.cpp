#include "game/battle/units/BattleUnit.h"

#include "game/battle/core/BattleServices.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/TargetSensor.h"

namespace game {

void BattleUnit::Init() {
  CombatEntity::Init();
  category = 3;
}

Fixed BattleUnit::GetAttackDamage() {
  Fixed d = attackDamage;
  if (!seeker) {
    if (fixedDamage) return attackDamage;
    const int32_t p = BattleSettings::DamageBonusPercent;
    if (p > 0) d = Fixed::DivideByFloat(Fixed::MultiplyByFloat(attackDamage, static_cast<float>(100 + p)), 100.0f);
  }
  d = ApplyAttackBuff(d);
  const BattleServices& services = BattleServices::Instance();
  const bool early = !services.IsTutorialDone() && services.GetTutorialStep() <= 14;
  return Fixed::Multiply(d, Fixed::FromRaw((early ? 2 : 1) * Fixed::kOneRaw));
}

CombatEntity* BattleUnit::GetSensorTarget() const {
  if (primarySensor) return primarySensor->GetTarget();
  if (secondarySensor) return secondarySensor->GetTarget();
  return nullptr;
}

CombatEntity* BattleUnit::GetSensorSightedTarget() const {
  if (primarySensor) return primarySensor->GetSightedTarget();
  if (secondarySensor) return secondarySensor->GetSightedTarget();
  return nullptr;
}

}  // namespace game
