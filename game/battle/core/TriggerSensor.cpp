/*
 * Picks the entity that sets a trap off. Search walks the world's target lists in an order set by
 * targetLayers, may veto the result by troop type, and then derives the state. Between searches
 * the Validate methods drop entities that are gone or dead, and the InRange methods measure the
 * kept ones against the range again.
 */
#include "game/battle/core/TriggerSensor.h"

#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/rows/TroopType.h"

namespace game {

TriggerSensor::TriggerSensor(CombatEntity* owner, int32_t targetLayers_, SensorKind kind_, Fixed range)
    : TargetSensor(owner, range) {
  targetLayers = targetLayers_;
  kind = kind_;
}

// Filter 4 joins classes 1 and 2. An unknown filter value lets no class through, so the first pass
// then finds nothing.
bool TriggerSensor::PassesClassFilter(int32_t filter, int32_t armourClass) {
  switch (filter) {
    case 0:
      return true;
    case 1:
      return armourClass == 0;
    case 2:
      return armourClass == 1;
    case 3:
      return armourClass == 2;
    case 4:
      return armourClass == 1 || armourClass == 2;
    default:
      return false;
  }
}

void TriggerSensor::Search() {
  sighted_.Reset();
  target_.Reset();
  Scan();
  if (CombatEntity* t = target_.Get()) {
    // These units never set a trap off (a burrower only while attacking).
    if (const auto* unit = t->GetComponent<BattleUnit>()) {
      const TroopType type = unit->GetTroopType();
      const bool burrowed = type == TroopType::Burrower && unit->GetState() != BattleUnit::kStateAttacking;
      // Only target_ is cleared, so the vetoed unit stays in sighted_. The veto has to come before
      // SetStateFromResult for the state to reflect it.
      if (burrowed || IsDropIn(type)) target_.Reset();
    }
  }
  SetStateFromResult();
}

// Layers 1 and 3 start with the air list, other values with the two ground lists; 2 then adds air
// and 3 adds ground. A sensor with layer 2 therefore looks at air only when the ground pass found
// no target.
void TriggerSensor::Scan() {
  BattleWorld& world = BattleWorld::Instance();
  const CombatEntity* owner = Owner();
  if (owner == nullptr) return;
  const bool airFirst = targetLayers == 1 || targetLayers == 3;
  BattleWorld::SensorList* ground[] = {&world.GetWithdrawnTargets(), &world.GetSide2Targets()};
  BattleWorld::SensorList* air[] = {&world.GetSide3Targets()};

  auto firstPass = [&](BattleWorld::SensorList* list) {
    for (size_t i = 0; i < list->size(); ++i) {
      CombatEntity* e = (*list)[i]->Entity();
      if (!BattleEntity::Present(e)) continue;
      if (classFilter_ != 0 && !PassesClassFilter(classFilter_, e->GetArmourClass())) continue;
      const Fixed dx = Fixed::Abs(owner->position.x - e->position.x);
      const Fixed dy = Fixed::Abs(owner->position.y - e->position.y);
      if (dx > range_ || dy > range_) continue;
      // The first entity in the box is kept as sighted while the walk goes on for one that
      // WithinRangeOf accepts. With range 5, offsets 4 and 4 pass the box although the distance is
      // about 5.7.
      if (!BattleEntity::Present(sighted_.Get())) sighted_ = e;
      if (WithinRangeOf(e)) {
        sighted_ = e;
        target_ = e;
        return true;
      }
    }
    return false;
  };
  bool found = false;
  if (airFirst) {
    found = firstPass(air[0]);
  } else {
    found = firstPass(ground[0]) || firstPass(ground[1]);
  }
  if (found) return;

  // The second pass has neither the class filter nor the separate box step.
  auto secondPass = [&](BattleWorld::SensorList* list) {
    for (size_t i = 0; i < list->size(); ++i) {
      CombatEntity* e = (*list)[i]->Entity();
      if (e != nullptr && WithinRangeOf(e) && BattleEntity::Present(e)) {
        sighted_ = e;
        target_ = e;
        return true;
      }
    }
    return false;
  };
  if (targetLayers == 2) {
    secondPass(air[0]);
  } else if (targetLayers == 3) {
    if (!secondPass(ground[0])) secondPass(ground[1]);
  }
}

bool TriggerSensor::ValidateSighted() {
  CombatEntity* s = sighted_.Get();
  if (BattleEntity::Present(s) && s->GetState() != CombatEntity::kStateDead) return true;
  sighted_.Reset();
  target_.Reset();
  return false;
}

// Failing leaves both references as they are, whereas TargetInRange clears target_ and keeps
// sighted_.
bool TriggerSensor::SightedInRange() {
  CombatEntity* s = sighted_.Get();
  if (BattleEntity::Present(s) && SquaredDistanceTo(s) <= rangeSquared_) {
    target_ = s;
    return true;
  }
  return false;
}

bool TriggerSensor::ValidateTarget() {
  CombatEntity* t = target_.Get();
  if (BattleEntity::Present(t) && t->GetState() != CombatEntity::kStateDead) return true;
  sighted_.Reset();
  target_.Reset();
  return false;
}

bool TriggerSensor::TargetInRange() {
  CombatEntity* t = target_.Get();
  if (BattleEntity::Present(t) && SquaredDistanceTo(t) <= rangeSquared_) return true;
  target_.Reset();
  return false;
}

}  // namespace game
