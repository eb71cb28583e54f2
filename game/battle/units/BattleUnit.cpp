#include "game/battle/units/BattleUnit.h"

#include "game/battle/core/TargetSensor.h"

namespace game {

void BattleUnit::Init() {
  CombatEntity::Init();
  category = 3;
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
