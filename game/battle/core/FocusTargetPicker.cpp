#include "game/battle/core/FocusTargetPicker.h"

#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/BattleUnit.h"

namespace game {

CombatEntity* FocusTargetPicker::Pick(BattleUnit& unit) const {
  // The recorded choice, so a replay shoots where the battle did.
  if (BattleCommandLog::Instance().IsReplaying()) return GetChosenTarget();
  const TargetSensor* sensor = unit.GetOwnSensor();
  const UnitSensor* hunting = sensor != nullptr ? const_cast<TargetSensor*>(sensor)->AsUnitSensor() : nullptr;
  return hunting != nullptr ? hunting->NearestCandidate(unit.attackRange + kPickMargin) : nullptr;
}

}  // namespace game
